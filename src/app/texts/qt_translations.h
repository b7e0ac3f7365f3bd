// Qt's own texts (standard buttons, the file, print, colour and font dialogs, the overwrite
// question) in the user's language.
#pragma once

#include <QLocale>

class QTranslator;

namespace hol {

// Loads Qt's base translation (qtbase_xx.qm from Qt's translations folder) for locale and installs
// it in the running application, which owns it. Nothing when Qt has no translation for the
// locale (English, or the translations are not installed): the texts stay Qt's own English.
// Returns the installed translator, or nullptr.
QTranslator* InstallQtTranslations(const QLocale& locale = QLocale());

}  // namespace hol
