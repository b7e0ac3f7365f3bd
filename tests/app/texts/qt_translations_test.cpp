#include "app/texts/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <optional>
#include <string>

#include "app/prompts/error_report.h"
#include "common/errors.h"

namespace hol {
namespace {

// The text of a standard button as a new dialog shows it.
QString CancelText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

// Installs Qt's translation for the default locale and takes it away again at the end.
class QtTranslationsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (translator_ != nullptr) {
      QCoreApplication::removeTranslator(translator_);
      delete translator_;
    }
    QLocale::setDefault(QLocale::c());
  }
  void Install(const QLocale& locale) {
    QLocale::setDefault(locale);
    translator_ = InstallQtTranslations();
  }
  QTranslator* translator_ = nullptr;
};

TEST_F(QtTranslationsTest, StandardButtonsAreJapaneseUnderAJapaneseLocale) {
  Install(QLocale(QLocale::Japanese, QLocale::Japan));
  ASSERT_NE(translator_, nullptr) << "qtbase_ja.qm not found (qt6-translations-l10n)";
  EXPECT_EQ(CancelText(), QStringLiteral("キャンセル"));
}

TEST_F(QtTranslationsTest, EnglishKeepsQtsOwnTexts) {
  Install(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(translator_, nullptr);
  EXPECT_EQ(CancelText(), QStringLiteral("Cancel"));
}

// The system's reason in a file error follows the locale's messages: Japanese where the system
// has them (a generated ja_JP.UTF-8 locale), English in the C locale the other tests run in.
TEST(SystemReasons, FollowTheLocalesMessages) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const auto reason_under = [](const char* locale) -> std::optional<QString> {
    if (std::setlocale(LC_ALL, locale) == nullptr) return std::nullopt;
    return ErrorText(EInOutError("/x/Holiday.def", std::strerror(EACCES)));
  };
  const std::optional<QString> english = reason_under("C");
  const std::optional<QString> japanese = reason_under("ja_JP.UTF-8");
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(english, QStringLiteral("ファイル: /x/Holiday.def\n理由: Permission denied"));
  if (!japanese) GTEST_SKIP() << "no ja_JP.UTF-8 locale on this system";
  EXPECT_EQ(japanese, QStringLiteral("ファイル: /x/Holiday.def\n理由: 許可がありません"));
}

}  // namespace
}  // namespace hol
