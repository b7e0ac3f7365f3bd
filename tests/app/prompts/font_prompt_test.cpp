// The program's font dialog gives back a whole font value: what it was preset with comes back
// unchanged when the user only presses OK, colour and character set included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QTimer>

#include "app/prompts/prompts.h"
#include "common/cp932.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Closes the next modal dialog with accept (OK) or reject (Cancel) once it is shown.
void CloseNextDialog(bool accept) {
  QTimer::singleShot(0, [accept] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (accept) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
}

TEST(FontPrompt, OkGivesThePresetBackWhole) {
  TFontSpec preset = TFontSpec::Default();  // a Windows face drawn with a local one
  preset.Charset = 1;
  preset.Color = RGB(0, 128, 255);
  preset.Size = 11;
  preset.Style = fsBold | fsItalic;
  preset.Pitch = fpVariable;
  TWidgetPrompts prompts;
  CloseNextDialog(true);
  const std::optional<TFontSpec> chosen = prompts.ChooseFont(nullptr, preset);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, preset);
}

TEST(FontPrompt, ChangesMadeInTheDialogComeBack) {
  TWidgetPrompts prompts;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* fonts = dialog->findChild<QFontDialog*>();
    ASSERT_NE(fonts, nullptr);
    QFont font = fonts->currentFont();
    font.setPointSize(14);
    font.setUnderline(true);
    fonts->setCurrentFont(font);
    dialog->accept();
  });
  const std::optional<TFontSpec> chosen = prompts.ChooseFont(nullptr, TFontSpec::Default());
  ASSERT_TRUE(chosen.has_value());
  TFontSpec expected = TFontSpec::Default();
  expected.Size = 14;
  expected.Style = fsUnderline;
  EXPECT_EQ(*chosen, expected);
}

TEST(FontPrompt, CancelGivesNothing) {
  TWidgetPrompts prompts;
  CloseNextDialog(false);
  EXPECT_EQ(prompts.ChooseFont(nullptr, TFontSpec::Default()), std::nullopt);
}

}  // namespace
}  // namespace hol
