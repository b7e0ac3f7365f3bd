// The language of the editor's own texts. The sources hold the Japanese texts; English comes from
// translations/holiday_editor_en.ts, compiled into the program as :/i18n/holiday_editor_en.qm.
//
// How a text is made translatable, one pattern per kind of place:
//   - in a member of a QObject class (a window, a dialog, a control): tr("…");
//   - in a free function or a class without Q_OBJECT (app_texts.h, the prompts, the painters):
//     QCoreApplication::translate("Context", "…"), the context naming the place ("texts" for
//     app_texts.h), with %1 … filled by .arg() after the translation;
//   - in a table of fixed texts: QT_TRANSLATE_NOOP("Context", "…") in the table, and
//     QCoreApplication::translate("Context", entry) where it is shown.
// Then `cmake --build build --target holiday_lupdate` adds the text to the .ts, where its English
// is written. What goes into files (.def, settings, holidef) is never translated.
#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace hol {

enum class TUiLanguage { Japanese, English };

// The language of the windows for a locale name as the system gives it ("en_US.UTF-8", "en-GB",
// "ja_JP", "C", "POSIX"): English for an English locale, Japanese for every other one, the C and
// POSIX locales included.
TUiLanguage UiLanguageFor(const QString& locale_name);

// Installs the English translation in the running application (which owns it) when the locale's
// first user-interface language is English; returns it, or nullptr (Japanese: the texts as
// written).
QTranslator* InstallEditorTranslation(const QLocale& locale = QLocale());

// Loads the English translation into a new translator without installing it; nullptr when the
// resource is missing.
QTranslator* LoadEnglishTranslation();

}  // namespace hol
