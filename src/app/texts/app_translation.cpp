// The language of the editor's own texts.
#include "app/texts/app_translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace hol {

// Any prefix other than "en", in any letter case, gives Japanese. "C", "POSIX", "ja_JP" and an
// empty name all fall to Japanese.
TUiLanguage UiLanguageFor(const QString& locale_name) {
  // The language is the name's first part: "en" of "en_US.UTF-8", "en-GB" or "en@euro".
  qsizetype end = 0;
  while (end < locale_name.size() && locale_name[end].isLetter()) ++end;
  return locale_name.left(end).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0
             ? TUiLanguage::English
             : TUiLanguage::Japanese;
}

QTranslator* LoadEnglishTranslation() {
  auto translator = std::make_unique<QTranslator>();
  // If the resource does not load, the unique_ptr deletes the translator. The release on the next
  // line hands ownership to the caller.
  if (!translator->load(QStringLiteral(":/i18n/holiday_editor_en.qm"))) return nullptr;
  return translator.release();
}

QTranslator* InstallEditorTranslation(const QLocale& locale) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return nullptr;
  const QStringList languages = locale.uiLanguages();
  // Only the first preferred language decides. With no list, the locale's own name is read
  // instead.
  const QString first = languages.isEmpty() ? locale.name() : languages.first();
  if (UiLanguageFor(first) != TUiLanguage::English) return nullptr;
  std::unique_ptr<QTranslator> translator(LoadEnglishTranslation());
  if (translator == nullptr || !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  // Parenting to the application keeps the installed translator alive with the program. If loading
  // or installing fails, the unique_ptr deletes it.
  translator->setParent(app);
  return translator.release();
}

}  // namespace hol
