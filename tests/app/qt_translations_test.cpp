#include "app/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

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

}  // namespace
}  // namespace hol
