// Qt's base translation for the user's locale.
#include "app/texts/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace hol {

QTranslator* InstallQtTranslations(const QLocale& locale) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  // Given a locale, load tries qtbase file names joined by "_" with the locale's UI languages in
  // Qt's translations folder. A failed load or a failed install drops the translator.
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  // The application owns the translator from here on.
  translator->setParent(app);
  return translator.release();
}

}  // namespace hol
