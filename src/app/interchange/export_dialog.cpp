// The export dialog.
#include "app/interchange/export_dialog.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/prompts/prompts.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Dates cross into Qt as year, month and day.
QDate ToQDate(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  return QDate(ymd.year, ymd.month, ymd.day);
}

DateSerial FromQDate(const QDate& date) {
  return EncodeDate(date.year(), date.month(), date.day());
}

QDateEdit* DateEdit(QWidget* parent) {
  auto* edit = new QDateEdit(parent);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  edit->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
  return edit;
}

}  // namespace

// Today's year gives the range from January 1 of that year to December 31 of the next, e.g. a day
// in 2024 gives 2024/01/01 to 2025/12/31. The min keeps the end at 9999, so in year 9999 the range
// is that one year. Kinds sets the bits rkHoliday and rkDayOff, which is the layout SetChoice and
// Choice read.
TExportChoice DefaultExportChoice(DateSerial today, const QString& path) {
  const int year = DecodeDate(today).year;
  TExportChoice choice;
  choice.From = EncodeDate(year, 1, 1);
  choice.To = EncodeDate(std::min(year + 1, 9999), 12, 31);
  choice.Kinds = (1u << rkHoliday) | (1u << rkDayOff);
  choice.Path = path;
  return choice;
}

// The three groups are stacked top to bottom, with the buttons under them. OK passes through
// CheckChoice, so a refused choice keeps the dialog open. Cancel rejects straight away.
TExportDialog::TExportDialog(TPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setWindowTitle(tr("エクスポート"));
  auto* layout = new QVBoxLayout(this);

  auto* range = new QGroupBox(tr("期間"), this);
  auto* range_row = new QHBoxLayout(range);
  // DateEdit gives both ends the same popup, display format and the range 1900/01/01 to
  // 9999/12/31.
  from_ = DateEdit(range);
  to_ = DateEdit(range);
  range_row->addWidget(from_);
  range_row->addWidget(new QLabel(tr("～"), range));
  range_row->addWidget(to_);
  range_row->addStretch();
  layout->addWidget(range);

  auto* kinds = new QGroupBox(tr("種別"), this);
  auto* kind_grid = new QGridLayout(kinds);
  // Kind k goes to row k / 4 and column k % 4, so kind 5 sits at row 1, column 1. kinds_ has room
  // for 8 boxes, which is also the width of the Kinds byte, so kKindCount must not exceed 8.
  for (int k = 0; k < kKindCount; ++k) {
    auto* box = new QCheckBox(KindText(k), kinds);
    kind_grid->addWidget(box, k / 4, k % 4);
    kinds_[static_cast<size_t>(k)] = box;
  }
  layout->addWidget(kinds);

  auto* file = new QGroupBox(tr("ファイル"), this);
  auto* file_row = new QHBoxLayout(file);
  path_ = new QLineEdit(file);
  path_->setMinimumWidth(320);
  browse_ = new QPushButton(tr("参照..."), file);
  file_row->addWidget(path_, 1);
  file_row->addWidget(browse_);
  layout->addWidget(file);
  connect(browse_, &QPushButton::clicked, this, [this] { ChooseFile(); });

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  // accepted is emitted by the AcceptRole button (OK). accept() runs only once CheckChoice passes.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (CheckChoice()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Bit k of Kinds checks box k. Bits at kKindCount or above have no box, and Choice drops them when
// it rebuilds Kinds.
void TExportDialog::SetChoice(const TExportChoice& choice) {
  from_->setDate(ToQDate(choice.From));
  to_->setDate(ToQDate(choice.To));
  for (int k = 0; k < kKindCount; ++k)
    kinds_[static_cast<size_t>(k)]->setChecked((choice.Kinds >> k) & 1u);
  path_->setText(choice.Path);
}

TExportChoice TExportDialog::Choice() const {
  TExportChoice choice;
  choice.From = FromQDate(from_->date());
  choice.To = FromQDate(to_->date());
  for (int k = 0; k < kKindCount; ++k) {
    // Kinds starts at 0 and gains bit k for each checked box, e.g. boxes 0 and 2 give 0b101.
    if (kinds_[static_cast<size_t>(k)]->isChecked()) choice.Kinds |= static_cast<uint8_t>(1u << k);
  }
  // The path is trimmed, so a path of blanks counts as empty in CheckChoice.
  choice.Path = path_->text().trimmed();
  return choice;
}

// The checks run in order and only the first failure is reported: end before start, no kind, empty
// path, then a folder. The focus goes to the control to fix. From equal to To passes, giving a
// one-day range.
bool TExportDialog::CheckChoice() {
  const TExportChoice choice = Choice();
  const auto refuse = [this](QWidget* field, const QString& message) {
    prompts_.ShowError(this, message);
    field->setFocus();
    return false;
  };
  if (choice.From > choice.To) return refuse(to_, tr("終了日が開始日より前です。"));
  // The focus goes to the first kind box.
  if (choice.Kinds == 0) return refuse(kinds_[0], tr("種別を一つ以上選んでください。"));
  if (choice.Path.isEmpty()) return refuse(path_, tr("ファイル名を入力してください。"));
  // isDir is true only for a folder that exists, so a file that does not exist yet is accepted.
  if (QFileInfo(choice.Path).isDir()) {
    return refuse(path_, tr("フォルダではなくファイル名を入力してください。"));
  }
  return true;
}

// The file dialog starts from the trimmed text, offers the iCalendar filter and adds the suffix
// ics. A cancelled choice or an empty path leaves the field as it was; any other choice is stored
// as an absolute path.
void TExportDialog::ChooseFile() {
  const std::optional<TFileChoice> file =
      prompts_.SaveFile(this, tr("エクスポート"), path_->text().trimmed(),
                        {QStringLiteral("iCalendar(*.ics)")}, 0, QStringLiteral("ics"));
  if (file && !file->Path.isEmpty()) path_->setText(QFileInfo(file->Path).absoluteFilePath());
}

}  // namespace hol
