// The scripted prompts the window tests answer with: queued answers in order, and a question
// nobody scripted answered as cancelled.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "scripted_prompts.h"

namespace hol::test {
namespace {

TEST(ScriptedPrompts, AnswersInOrderAndRecordsQuestions) {
  TScriptedPrompts prompts;
  prompts.Confirms = {true, false};
  prompts.Inputs = {QStringLiteral("abc"), std::nullopt};
  EXPECT_TRUE(prompts.Confirm(nullptr, QStringLiteral("one")));
  EXPECT_FALSE(prompts.Confirm(nullptr, QStringLiteral("two")));
  EXPECT_EQ(prompts.InputText(nullptr, "c", "l", "i"), QStringLiteral("abc"));
  EXPECT_EQ(prompts.InputText(nullptr, "c", "l", "i"), std::nullopt);
  EXPECT_EQ(prompts.Count("confirm"), 2);
  EXPECT_EQ(prompts.Last("confirm").Text, QStringLiteral("two"));
}

TEST(ScriptedPrompts, UnscriptedQuestionFailsAndCancels) {
  TScriptedPrompts prompts;
  TSaveChoice choice = TSaveChoice::Save;
  EXPECT_NONFATAL_FAILURE(choice = prompts.AskSaveChanges(nullptr, "x"), "unexpected prompt");
  EXPECT_EQ(choice, TSaveChoice::Cancel);
}

// The program's save dialog proposes the file name it is given in its folder and asks itself
// before an existing file is replaced (the window asks nothing more).
TEST(WidgetPrompts, TheSaveDialogProposesTheFileAndAsksBeforeReplacing) {
  const QString proposed = QDir(QDir::tempPath()).filePath(QStringLiteral("無題.def"));
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::temp().absolutePath());
    EXPECT_EQ(dialog->selectedFiles(), QStringList{proposed});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("def"));
    dialog->reject();
  });
  TWidgetPrompts prompts;
  EXPECT_EQ(prompts.SaveFile(nullptr, QStringLiteral("名前を付けて保存"), proposed, {QStringLiteral("休日定義(*.def)")},
                             0, QStringLiteral("def")),
            std::nullopt);
  EXPECT_TRUE(seen);
}

// The open dialog given a folder starts in it with no name typed; given a file, it starts in the
// file's folder with the file selected.
TEST(WidgetPrompts, TheOpenDialogStartsInAFolderWithNoNameTyped) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = QDir(dir.path()).filePath(QStringLiteral("予定"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = QDir(folder).filePath(QStringLiteral("a.def"));
  QFile(file).open(QIODevice::WriteOnly);
  struct TCase {
    QString Start;
    QString Typed;
  };
  for (const TCase& c : {TCase{folder, QString()}, TCase{file, QStringLiteral("a.def")}}) {
    SCOPED_TRACE(c.Start.toStdString());
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
      EXPECT_EQ(dialog->directory().absolutePath(), folder);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), c.Typed);
      dialog->reject();
    });
    TWidgetPrompts prompts;
    EXPECT_EQ(prompts.OpenFile(nullptr, QStringLiteral("開く"), c.Start, {QStringLiteral("休日定義(*.def)")}, 0),
              std::nullopt);
    EXPECT_TRUE(seen);
  }
}

// The question before a file whose reading left lines out is replaced: Enter answers
// 名前を付けて保存..., Esc キャンセル, and each button gives its own answer.
TEST(WidgetPrompts, TheOverwriteQuestionDefaultsToSaveAs) {
  struct TCase {
    const char* Pressed;  // empty: the default button, by Enter
    TOverwriteChoice Expected;
  };
  const TCase cases[] = {{"", TOverwriteChoice::SaveAs},
                         {"上書き保存", TOverwriteChoice::Overwrite},
                         {"キャンセル", TOverwriteChoice::Cancel},
                         {"Esc", TOverwriteChoice::Cancel}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pressed);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      ASSERT_NE(box->defaultButton(), nullptr);
      EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("名前を付けて保存..."));
      const QString pressed = QString::fromUtf8(c.Pressed);
      if (pressed.isEmpty()) {
        box->defaultButton()->click();
      } else if (pressed == QStringLiteral("Esc")) {
        ASSERT_NE(box->escapeButton(), nullptr);
        box->escapeButton()->click();
      } else {
        for (QAbstractButton* button : box->buttons())
          if (button->text() == pressed) button->click();
      }
    });
    TWidgetPrompts prompts;
    EXPECT_EQ(prompts.AskOverwrite(nullptr, QStringLiteral("上書きすると読み込めなかった 2 行が失われます。")),
              c.Expected);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace hol::test
