// The import of a CSV file with a preview: the first lines of the file as a table, the choices
// of which column is what (or one of the two old layouts), header, encoding and kind, and, live,
// the rules the import will make and the lines it will skip with their reasons. The file's bytes
// and the last mapping go in; the mapping chosen comes out.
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
class QTableWidget;

namespace hol {

// Why a line of a CSV file makes no rule, in words.
QString ImportSkipReasonText(const TImportSkip& skip);

class TCsvImportDialog : public QDialog {
  Q_OBJECT

 public:
  // The lines of the preview and of the rules and skipped lines shown.
  static constexpr int kPreviewLines = 20;
  static constexpr int kPlannedLines = 2000;

  // Shows the file's bytes with the last mapping (nothing: the mapping proposed for the file);
  // the encoding shown is always the one found in the file.
  TCsvImportDialog(std::string bytes, const std::optional<TImportMapping>& last,
                   QWidget* parent = nullptr);

  // The mapping chosen.
  TImportMapping Mapping() const;
  // Sets the controls to a mapping.
  void SetMapping(const TImportMapping& mapping);

  // The controls.
  QComboBox* Layout() const { return layout_; }
  QComboBox* DateColumn() const { return date_; }
  QComboBox* NameColumn() const { return name_; }
  QComboBox* YearColumn() const { return year_; }        // item 0: the year of the date
  QComboBox* CommentColumn() const { return comment_; }  // item 0: none
  QCheckBox* Header() const { return header_; }
  QComboBox* Encoding() const { return encoding_; }  // 0: CP932, 1: UTF-8
  QComboBox* Kind() const { return kind_; }
  QPushButton* ProposeButton() const { return propose_; }
  QTableWidget* FileLines() const { return lines_; }
  QTableWidget* Rules() const { return rules_; }
  QTableWidget* Skipped() const { return skipped_; }
  QLabel* Counts() const { return counts_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  // Fills the file's lines and the column choices for the encoding chosen.
  void ShowFileLines();
  // Recomputes the rules and the skipped lines for the mapping chosen.
  void ShowPlan();
  void FillColumns(QComboBox* box, const QString& noneItem, int columns);

  std::string bytes_;
  bool updating_ = false;
  QComboBox* layout_ = nullptr;
  QComboBox* date_ = nullptr;
  QComboBox* name_ = nullptr;
  QComboBox* year_ = nullptr;
  QComboBox* comment_ = nullptr;
  QCheckBox* header_ = nullptr;
  QComboBox* encoding_ = nullptr;
  QComboBox* kind_ = nullptr;
  QPushButton* propose_ = nullptr;
  QTableWidget* lines_ = nullptr;
  QTableWidget* rules_ = nullptr;
  QTableWidget* skipped_ = nullptr;
  QLabel* counts_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace hol
