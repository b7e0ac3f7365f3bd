// The import of a CSV file with a preview: the first lines of the file as a table, the choices
// of which column is what (or one of the two old layouts), how dates are read and repeat,
// header, separator, encoding and kind, and, live, the rules the import will make (with the
// lines each is made of) and the lines it will skip or change with their reasons. The file's
// bytes and the last mapping go in; the mapping chosen comes out.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "rules/holiday_import.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace hol {

// Why a line of a CSV file makes no rule, in words.
QString ImportSkipReasonText(const TImportSkip& skip);
// How a name or comment of a rule differs from its line, in words.
QString ImportChangeText(const TImportChange& change);
// The name of an encoding as the dialog lists it ("シフトJIS (CP932)"), and as a message names
// it ("シフトJIS").
QString EncodingText(TFileEncoding encoding);
QString ShortEncodingText(TFileEncoding encoding);
// The warning on the lines of a file with bytes not valid in its encoding (or a 0x00 byte): the
// first of them and how many there are.
QString BadBytesText(int firstLine, TFileEncoding encoding, int lines);
// The lines after the file's 0x1A end mark, which an import does not read.
QString AfterEndMarkText(int markLine, int lines);

class TCsvImportDialog : public QDialog {
  Q_OBJECT

 public:
  // The lines of the preview and of the rules and skipped lines shown.
  static constexpr int kPreviewLines = 20;
  static constexpr int kPlannedLines = 2000;

  // Shows the file's bytes with the last mapping (nothing: the mapping proposed for the file);
  // the encoding shown is always the one found in the file. purpose: what 自動判定 proposes for.
  TCsvImportDialog(std::string bytes, const std::optional<TImportMapping>& last,
                   TImportPurpose purpose = TImportPurpose::Events, QWidget* parent = nullptr);

  // The mapping chosen.
  TImportMapping Mapping() const;
  // Sets the controls to a mapping.
  void SetMapping(const TImportMapping& mapping);

  // The controls.
  QComboBox* Layout() const { return layout_; }
  QComboBox* DateColumn() const { return date_; }
  QCheckBox* SeparateMonthDay() const {
    return separate_;
  }  // month and day in columns of their own
  QComboBox* MonthColumn() const { return month_; }
  QComboBox* DayColumn() const { return day_; }
  QComboBox* NameColumn() const { return name_; }
  QComboBox* NameColumn2() const { return name2_; }      // item 0: none
  QComboBox* YearColumn() const { return year_; }        // item 0: the year of the date
  QComboBox* CommentColumn() const { return comment_; }  // item 0: none
  QComboBox* DateOrder() const { return order_; }        // 0: month first, 1: day first
  QRadioButton* Yearly() const { return yearly_; }
  QRadioButton* Once() const { return once_; }
  QCheckBox* Header() const { return header_; }
  QComboBox* Separator() const { return separator_; }  // 0: commas, 1: tabs
  QComboBox* Encoding() const { return encoding_; }    // CP932, UTF-8, UTF-16 LE, BE, Windows-1252
  QComboBox* Kind() const { return kind_; }
  QPushButton* ProposeButton() const { return propose_; }
  QTableWidget* FileLines() const { return lines_; }
  QTableWidget* Rules() const { return rules_; }
  QTableWidget* Skipped() const { return skipped_; }  // lines skipped, and names changed
  QLabel* Counts() const { return counts_; }
  QLabel* Warning() const { return warning_; }  // bytes not valid in the encoding, a clash
  QPushButton* OkButton() const { return ok_; }

 private:
  // Fills the file's lines and the column choices for the encoding and separator chosen.
  void ShowFileLines();
  // Recomputes the rules and the skipped lines for the mapping chosen.
  void ShowPlan();
  // Enables the controls the layout and the date's columns use.
  void EnableChoices();
  void FillColumns(QComboBox* box, const QString& noneItem, int columns);

  std::string bytes_;
  TImportPurpose purpose_;
  bool updating_ = false;
  QComboBox* layout_ = nullptr;
  QComboBox* date_ = nullptr;
  QCheckBox* separate_ = nullptr;
  QComboBox* month_ = nullptr;
  QComboBox* day_ = nullptr;
  QComboBox* name_ = nullptr;
  QComboBox* name2_ = nullptr;
  QComboBox* year_ = nullptr;
  QComboBox* comment_ = nullptr;
  QComboBox* order_ = nullptr;
  QRadioButton* yearly_ = nullptr;
  QRadioButton* once_ = nullptr;
  QCheckBox* header_ = nullptr;
  QComboBox* separator_ = nullptr;
  QComboBox* encoding_ = nullptr;
  QComboBox* kind_ = nullptr;
  QPushButton* propose_ = nullptr;
  QTableWidget* lines_ = nullptr;
  QTableWidget* rules_ = nullptr;
  QTableWidget* skipped_ = nullptr;
  QLabel* counts_ = nullptr;
  QLabel* warning_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace hol
