// The import of a CSV file with a preview.
#include "app/csv_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The layouts in the order of the layout list.
constexpr TImportLayout kLayouts[] = {TImportLayout::Columns, TImportLayout::Events,
                                      TImportLayout::Birthdays};

// The position of layout in kLayouts; a value not listed falls back to 0, the Columns layout.
int LayoutIndex(TImportLayout layout) {
  for (int i = 0; i < 3; ++i) {
    if (kLayouts[i] == layout) return i;
  }
  return 0;
}

// A read-only table selecting whole rows, with no row numbers and its last column stretched; an
// empty header list gives no columns, as for the preview, which sets its own.
QTableWidget* NewTable(const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// The table takes ownership of the new item; callers set the row count first.
void SetCell(QTableWidget* table, int row, int column, const QString& text) {
  table->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

QString ImportSkipReasonText(const TImportSkip& skip) {
  switch (skip.Reason) {
    case TImportSkipReason::Unreadable:
      // An empty Character stands for bytes that do not decode as UTF-8; otherwise the message
      // names the character that Shift_JIS cannot hold.
      return skip.Character.empty()
                 ? QCoreApplication::translate("hol::TCsvImportDialog",
                                               "UTF-8 として読めないバイトがあります")
                 : QCoreApplication::translate("hol::TCsvImportDialog",
                                               "「%1」はシフトJISで保存できません")
                       .arg(QString::fromUtf8(skip.Character.data(),
                                              static_cast<qsizetype>(skip.Character.size())));
    case TImportSkipReason::TooFewFields:
      return QCoreApplication::translate("hol::TCsvImportDialog", "項目が足りません");
    case TImportSkipReason::NoDate:
      return QCoreApplication::translate("hol::TCsvImportDialog", "実在する日付がありません");
    case TImportSkipReason::NoName:
      return QCoreApplication::translate("hol::TCsvImportDialog", "名前がありません");
  }
  // Reached only for a reason value outside the cases above.
  return QCoreApplication::translate("hol::TCsvImportDialog", "ルールにできません");
}

// The signals are connected only after the first SetMapping, so filling the controls at start-up
// runs none of the handlers.
TCsvImportDialog::TCsvImportDialog(std::string bytes, const std::optional<TImportMapping>& last,
                                   QWidget* parent)
    : QDialog(parent), bytes_(std::move(bytes)) {
  setWindowTitle(tr("CSV ファイルのインポート"));

  layout_ = new QComboBox(this);
  // The order of these items follows kLayouts, which LayoutIndex and Mapping rely on.
  layout_->addItems({tr("列を指定する"), tr("年月日,件名,コメントDB"), tr("誕生日DB")});
  date_ = new QComboBox(this);
  name_ = new QComboBox(this);
  year_ = new QComboBox(this);
  comment_ = new QComboBox(this);
  header_ = new QCheckBox(tr("1 行目は見出し(&H)"), this);
  encoding_ = new QComboBox(this);
  // Index 0 means Cp932 and index 1 UTF-8, the same reading ShowFileLines, SetMapping and Mapping
  // use.
  encoding_->addItems({tr("シフトJIS (CP932)"), QStringLiteral("UTF-8")});
  kind_ = new QComboBox(this);
  kind_->addItems(KindTexts());
  propose_ = new QPushButton(tr("自動判定(&A)"), this);

  auto* form = new QFormLayout;
  form->addRow(tr("形式(&F):"), layout_);
  form->addRow(tr("日付の列(&D):"), date_);
  form->addRow(tr("名前の列(&N):"), name_);
  form->addRow(tr("開始年(&Y):"), year_);
  form->addRow(tr("コメントの列(&C):"), comment_);
  form->addRow(QString(), header_);
  form->addRow(tr("文字コード(&E):"), encoding_);
  form->addRow(tr("種別(&K):"), kind_);
  form->addRow(QString(), propose_);

  lines_ = NewTable({}, this);
  rules_ = NewTable({tr("行"), tr("月日"), tr("開始"), tr("名前"), tr("コメント")}, this);
  skipped_ = NewTable({tr("行"), tr("理由")}, this);
  counts_ = new QLabel(this);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setText(tr("インポート"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addLayout(form);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(tr("ファイルの先頭:"), this));
  right->addWidget(lines_);
  top->addLayout(right, 1);
  auto* results = new QHBoxLayout;
  auto* made = new QVBoxLayout;
  made->addWidget(new QLabel(tr("作られるルール:"), this));
  made->addWidget(rules_);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("読み飛ばす行:"), this));
  left->addWidget(skipped_);
  results->addLayout(made, 2);
  results->addLayout(left, 1);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(results, 1);
  main->addWidget(counts_);
  main->addWidget(buttons);
  resize(900, 640);

  const TFileEncoding found = DetectEncoding(bytes_);
  TImportMapping start = last ? *last : ProposeImportMapping(bytes_, 6);
  // The detected encoding always wins, even over the last mapping.
  start.Encoding = found;
  SetMapping(start);

  // While updating_ is set, SetMapping is changing the boxes itself and plans once at its end, so
  // these handlers do nothing then.
  const auto changed = [this] {
    if (!updating_) ShowPlan();
  };
  for (QComboBox* box : {date_, name_, year_, comment_, kind_}) {
    connect(box, &QComboBox::currentIndexChanged, this, changed);
  }
  connect(header_, &QCheckBox::toggled, this, changed);
  // Refilling the column boxes resets their choices, so the mapping is read first; Mapping already
  // holds the new encoding, and SetMapping restores the columns against the newly decoded preview.
  connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
    if (updating_) return;
    const TImportMapping m = Mapping();
    updating_ = true;
    ShowFileLines();
    updating_ = false;
    SetMapping(m);
  });
  connect(layout_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (updating_) return;
    const int kind = kind_->currentIndex();
    TImportMapping m = Mapping();
    // Events and Birthdays replace the whole mapping with the preset for the chosen kind; Columns
    // keeps the current columns, now under the Columns layout.
    if (kLayouts[index] == TImportLayout::Events) {
      m = EventsPreset(kind);
    } else if (kLayouts[index] == TImportLayout::Birthdays) {
      m = BirthdaysPreset(kind);
    }
    // The preset and the proposal keep the encoding the user has chosen.
    m.Encoding = Mapping().Encoding;
    SetMapping(m);
  });
  connect(propose_, &QPushButton::clicked, this, [this] {
    TImportMapping m = ProposeImportMapping(bytes_, kind_->currentIndex());
    m.Encoding = Mapping().Encoding;
    SetMapping(m);
  });
}

// With a none item it sits at index 0, so column c becomes item c + 1 in the year and comment
// boxes, and Mapping subtracts 1 again.
void TCsvImportDialog::FillColumns(QComboBox* box, const QString& noneItem, int columns) {
  box->clear();
  if (!noneItem.isEmpty()) box->addItem(noneItem);
  for (int c = 0; c < columns; ++c) {
    const QTableWidgetItem* head = lines_->horizontalHeaderItem(c);
    box->addItem(head != nullptr ? head->text() : QString::number(c + 1));
  }
}

void TCsvImportDialog::ShowFileLines() {
  const std::vector<std::vector<std::string>> rows = ImportPreviewRows(
      bytes_, encoding_->currentIndex() == 1 ? TFileEncoding::Utf8 : TFileEncoding::Cp932,
      kPreviewLines);
  // The widest preview row sets the column count, at least 1, so every column box gets an item
  // even for an empty file.
  size_t columns = 1;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  lines_->clear();
  lines_->setColumnCount(static_cast<int>(columns));
  lines_->setRowCount(static_cast<int>(rows.size()));
  QStringList heads;
  for (size_t c = 0; c < columns; ++c) {
    const QString first =
        !rows.empty() && c < rows[0].size() ? SjisToQString(rows[0][c]) : QString();
    // A header shows the first row's cell cut to 20 characters, such as "2 列 (Name)", or the
    // number alone for an empty cell.
    heads << (first.isEmpty() ? tr("%1 列").arg(c + 1)
                              : tr("%1 列 (%2)").arg(c + 1).arg(first.left(20)));
  }
  lines_->setHorizontalHeaderLabels(heads);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      SetCell(lines_, static_cast<int>(r), static_cast<int>(c), SjisToQString(rows[r][c]));
    }
  }
  // Refilling drops the current column choices; SetMapping chooses them again afterwards.
  const int n = static_cast<int>(columns);
  FillColumns(date_, {}, n);
  FillColumns(name_, {}, n);
  FillColumns(year_, tr("日付の年"), n);
  FillColumns(comment_, tr("なし"), n);
}

void TCsvImportDialog::SetMapping(const TImportMapping& m) {
  // Holding updating_ keeps each index change below from planning on its own; ShowPlan runs once
  // at the end.
  updating_ = true;
  encoding_->setCurrentIndex(m.Encoding == TFileEncoding::Utf8 ? 1 : 0);
  ShowFileLines();
  // A column beyond the preview's lines is offered as it is.
  const auto choose = [](QComboBox* box, int item) {
    while (box->count() <= item) box->addItem(tr("%1 列").arg(box->count() + 1));
    box->setCurrentIndex(item);
  };
  layout_->setCurrentIndex(LayoutIndex(m.Layout));
  choose(date_, m.DateColumn);
  choose(name_, m.NameColumn);
  // Item 0 is the none item, so column c is item c + 1.
  choose(year_, m.YearColumn ? *m.YearColumn + 1 : 0);
  choose(comment_, m.CommentColumn ? *m.CommentColumn + 1 : 0);
  header_->setChecked(m.Header);
  // Kind is clamped into the range of the kind list.
  kind_->setCurrentIndex(std::clamp(m.Kind, 0, kind_->count() - 1));
  // The presets read fixed columns.
  const bool columns = m.Layout == TImportLayout::Columns;
  for (QWidget* w : {static_cast<QWidget*>(date_), static_cast<QWidget*>(name_),
                     static_cast<QWidget*>(year_), static_cast<QWidget*>(comment_)}) {
    w->setEnabled(columns);
  }
  updating_ = false;
  ShowPlan();
}

TImportMapping TCsvImportDialog::Mapping() const {
  TImportMapping m;
  // max(0, ...) turns the -1 of an empty box into the first item.
  m.Layout = kLayouts[std::max(0, layout_->currentIndex())];
  m.DateColumn = std::max(0, date_->currentIndex());
  m.NameColumn = std::max(0, name_->currentIndex());
  if (year_->currentIndex() > 0) m.YearColumn = year_->currentIndex() - 1;
  if (comment_->currentIndex() > 0) m.CommentColumn = comment_->currentIndex() - 1;
  m.Header = header_->isChecked();
  m.Encoding = encoding_->currentIndex() == 1 ? TFileEncoding::Utf8 : TFileEncoding::Cp932;
  m.Kind = std::max(0, kind_->currentIndex());
  return m;
}

void TCsvImportDialog::ShowPlan() {
  // Only the first kPlannedLines lines are planned; the rules and the skipped lines fill the two
  // tables, and the import button is enabled only when some rule results.
  const TImportPlan plan = PlanImport(bytes_, Mapping(), kPlannedLines);
  rules_->setRowCount(static_cast<int>(plan.Rules.size()));
  for (size_t i = 0; i < plan.Rules.size(); ++i) {
    const THolidayData& rec = plan.Rules[i];
    const int row = static_cast<int>(i);
    // An imported rule has one month bit (0x1000 >> month) and one day bit (0x80000000 >> day).
    const int month =
        rec.MonthSpec == 0 ? 0 : 12 - std::countr_zero(static_cast<uint32_t>(rec.MonthSpec));
    const int day = rec.DaySpec == 0 ? 0 : 31 - std::countr_zero(rec.DaySpec);
    SetCell(rules_, row, 0, QString::number(plan.RuleLines[i]));
    SetCell(rules_, row, 1, tr("%1月%2日").arg(month).arg(day));
    // StartYM holds the year times 100 plus the month; the month is padded to two digits.
    SetCell(rules_, row, 2,
            QStringLiteral("%1/%2")
                .arg(rec.StartYM / 100)
                .arg(rec.StartYM % 100, 2, 10, QLatin1Char('0')));
    SetCell(rules_, row, 3, SjisToQString(rec.Name));
    SetCell(rules_, row, 4, SjisToQString(rec.Comment).simplified());
  }
  skipped_->setRowCount(static_cast<int>(plan.Skipped.size()));
  for (size_t i = 0; i < plan.Skipped.size(); ++i) {
    SetCell(skipped_, static_cast<int>(i), 0, QString::number(plan.Skipped[i].Line));
    SetCell(skipped_, static_cast<int>(i), 1, ImportSkipReasonText(plan.Skipped[i]));
  }
  // The note on the first lines appears once the file has at least kPlannedLines line breaks, when
  // the counts may cover only part of it.
  counts_->setText(tr("ルールにする行: %1 件、読み飛ばす行: %2 件")
                       .arg(plan.Rules.size())
                       .arg(plan.Skipped.size()) +
                   (std::count(bytes_.begin(), bytes_.end(), '\n') >= kPlannedLines
                        ? tr(" (先頭 %1 行まで)").arg(kPlannedLines)
                        : QString()));
  ok_->setEnabled(!plan.Rules.empty());
}

}  // namespace hol
