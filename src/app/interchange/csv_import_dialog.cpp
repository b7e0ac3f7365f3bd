// The import of a CSV file with a preview.
#include "app/interchange/csv_import_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/texts/rule_texts_english.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/holiday_op.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The layouts in the order of the layout list.
constexpr TImportLayout kLayouts[] = {TImportLayout::Columns, TImportLayout::Events,
                                      TImportLayout::Birthdays};
// The encodings in the order of the encoding list.
constexpr TFileEncoding kEncodings[] = {TFileEncoding::Cp932, TFileEncoding::Utf8,
                                        TFileEncoding::Utf16Le, TFileEncoding::Utf16Be,
                                        TFileEncoding::Windows1252};

// Returns the position of item in the array. An item that is not there gives 0, so an unlisted
// encoding shows as the first entry. For example, IndexOf(kLayouts, Birthdays) is 2.
template <class T, size_t N>
int IndexOf(const T (&items)[N], T item) {
  for (size_t i = 0; i < N; ++i) {
    if (items[i] == item) return static_cast<int>(i);
  }
  return 0;
}

// The widest a column of the file's lines starts (a long cell is cut; its header never is).
constexpr int kWidestColumn = 240;

// The table is read-only, selects whole rows, hides row numbers and stretches its last column.
// With no headers, as for the file's lines, it has no columns until ShowFileLines sets them.
QTableWidget* NewTable(const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void SetCell(QTableWidget* table, int row, int column, const QString& text) {
  table->setItem(row, column, new QTableWidgetItem(text));
}

QString FromUtf8(const std::string& text) {
  // The length is passed explicitly, so the whole string is converted, including any NUL bytes
  // inside it.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The words of a role of a column.
QString RoleText(TColumnRole role) {
  switch (role) {
    case TColumnRole::Date: return QCoreApplication::translate("hol::TCsvImportDialog", "日付");
    case TColumnRole::Month: return QCoreApplication::translate("hol::TCsvImportDialog", "月");
    case TColumnRole::Day: return QCoreApplication::translate("hol::TCsvImportDialog", "日");
    case TColumnRole::Year: return QCoreApplication::translate("hol::TCsvImportDialog", "年");
    case TColumnRole::Name: return QCoreApplication::translate("hol::TCsvImportDialog", "名前");
    case TColumnRole::Name2: return QCoreApplication::translate("hol::TCsvImportDialog", "名前 2");
    case TColumnRole::Comment:
      return QCoreApplication::translate("hol::TCsvImportDialog", "コメント");
  }
  // Reached only for a value outside the enumerators handled above.
  return {};
}

// The lines a rule is made of: "2, 3, 6".
std::vector<QStringList> RuleLineTexts(const TImportPlan& plan) {
  std::vector<QStringList> lines(plan.Rules.size());
  for (size_t i = 0; i < plan.RuleLines.size(); ++i) lines[i] << QString::number(plan.RuleLines[i]);
  for (const TImportJoin& join : plan.Joined) lines[join.Rule] << QString::number(join.Line);
  return lines;
}

}  // namespace

QString ImportSkipReasonText(const TImportSkip& skip) {
  switch (skip.Reason) {
    case TImportSkipReason::Unreadable:
      return QCoreApplication::translate("hol::TCsvImportDialog",
                                         "UTF-8 として読めないバイトがあります");
    case TImportSkipReason::TooFewFields:
      return QCoreApplication::translate("hol::TCsvImportDialog", "項目が足りません");
    case TImportSkipReason::NoDate:
      return QCoreApplication::translate("hol::TCsvImportDialog", "実在する日付がありません");
    case TImportSkipReason::OtherDateOrder:
      return QCoreApplication::translate(
          "hol::TCsvImportDialog",
          "月と日を逆に読んだときだけ日付になります (日付の順を選び直してください)");
    case TImportSkipReason::NoName:
      return QCoreApplication::translate("hol::TCsvImportDialog", "名前がありません");
  }
  // Any reason outside the cases above gets this general text.
  return QCoreApplication::translate("hol::TCsvImportDialog", "ルールにできません");
}

QString ImportChangeText(const TImportChange& change) {
  const QString taken = SjisToQString(change.Taken);
  // A numbered name shows only the name taken. A character change shows both the text written
  // (UTF-8 from the file) and the text taken (Shift JIS), with the comment or name wording chosen
  // by change.Comment.
  if (change.Reason == TImportChangeReason::Numbered) {
    return QCoreApplication::translate(
               "hol::TCsvImportDialog",
               "名前を「%1」にしました (種別・開始・名前が同じで、日付のほかにも違いのある"
               "ルールが前の行にあるため)")
        .arg(taken);
  }
  return (change.Comment
              ? QCoreApplication::translate(
                    "hol::TCsvImportDialog",
                    "コメント「%1」を「%2」にしました (シフトJISにない文字)")
              : QCoreApplication::translate("hol::TCsvImportDialog",
                                            "名前「%1」を「%2」にしました (シフトJISにない文字)"))
      .arg(FromUtf8(change.Written), taken);
}

QString EncodingText(TFileEncoding encoding) {
  switch (encoding) {
    case TFileEncoding::Cp932:
      return QCoreApplication::translate("hol::TCsvImportDialog", "シフトJIS (CP932)");
    case TFileEncoding::Utf8: return QStringLiteral("UTF-8");
    case TFileEncoding::Utf16Le: return QStringLiteral("UTF-16 LE");
    case TFileEncoding::Utf16Be: return QStringLiteral("UTF-16 BE");
    case TFileEncoding::Windows1252:
      return QCoreApplication::translate("hol::TCsvImportDialog", "Windows-1252 (西欧)");
  }
  return {};
}

QString ShortEncodingText(TFileEncoding encoding) {
  // Only CP932 has a shorter form; every other encoding uses its list name.
  return encoding == TFileEncoding::Cp932
             ? QCoreApplication::translate("hol::TCsvImportDialog", "シフトJIS")
             : EncodingText(encoding);
}

QString BadBytesText(int firstLine, TFileEncoding encoding, int lines) {
  // The arguments fill %1 with the first bad line, %2 with the short encoding name and %3 with the
  // number of bad lines.
  return QCoreApplication::translate("hol::TCsvImportDialog",
                                     "%1 行目に%2として読めないバイトがあります (全 %3 行)。"
                                     "文字コードを選び直してください。")
      .arg(firstLine)
      .arg(ShortEncodingText(encoding))
      .arg(lines);
}

QString AfterEndMarkText(int markLine, int lines) {
  return QCoreApplication::translate("hol::TCsvImportDialog",
                                     "%1 行目の終了記号 (0x1A) より後の %2 行は読み込みません。")
      .arg(markLine)
      .arg(lines);
}

TCsvImportDialog::TCsvImportDialog(std::string bytes, const std::optional<TImportMapping>& last,
                                   TImportPurpose purpose, QWidget* parent)
    : QDialog(parent), bytes_(std::move(bytes)), purpose_(purpose) {
  // Widgets are built first, then laid out, then set to the starting mapping; the signals are
  // connected only after that, so the first fill triggers no handler.
  setWindowTitle(tr("CSV ファイルのインポート"));

  layout_ = new QComboBox(this);
  // The order of these items must match kLayouts; item 0 is Columns, which EnableChoices tests by
  // index.
  layout_->addItems({tr("列を指定する"), tr("年月日,件名,コメントDB"), tr("誕生日DB")});
  date_ = new QComboBox(this);
  separate_ = new QCheckBox(tr("月と日が別の列(&S)"), this);
  month_ = new QComboBox(this);
  day_ = new QComboBox(this);
  name_ = new QComboBox(this);
  name2_ = new QComboBox(this);
  year_ = new QComboBox(this);
  comment_ = new QComboBox(this);
  order_ = new QComboBox(this);
  // Item 1 is read as DayFirst by Mapping and set from it by SetMapping.
  order_->addItems({tr("月/日 (3/7 は 3月7日)"), tr("日/月 (3/7 は 7月3日)")});
  yearly_ = new QRadioButton(tr("毎年(&R)"), this);
  once_ = new QRadioButton(tr("その日だけ(&T)"), this);
  auto* repeat = new QButtonGroup(this);
  repeat->addButton(yearly_);
  repeat->addButton(once_);
  header_ = new QCheckBox(tr("1 行目は見出し(&H)"), this);
  separator_ = new QComboBox(this);
  // Item 1 means tab, anything else comma, both here and in ShowFileLines.
  separator_->addItems({tr("カンマ"), tr("タブ")});
  encoding_ = new QComboBox(this);
  // Filled from kEncodings, so an item's index is its position in that array.
  for (const TFileEncoding e : kEncodings) encoding_->addItem(EncodingText(e));
  kind_ = new QComboBox(this);
  kind_->addItems(KindTexts());
  propose_ = new QPushButton(tr("自動判定(&A)"), this);

  auto* dates = new QFormLayout;
  dates->addRow(tr("形式(&F):"), layout_);
  dates->addRow(tr("日付の列(&D):"), date_);
  dates->addRow(QString(), separate_);
  dates->addRow(tr("月の列(&M):"), month_);
  dates->addRow(tr("日の列(&Y):"), day_);
  dates->addRow(tr("年の列(&E):"), year_);
  dates->addRow(tr("日付の順(&O):"), order_);
  auto* repeats = new QHBoxLayout;
  repeats->addWidget(yearly_);
  repeats->addWidget(once_);
  repeats->addStretch(1);
  dates->addRow(tr("繰り返し:"), repeats);
  auto* texts = new QFormLayout;
  texts->addRow(tr("名前の列(&N):"), name_);
  texts->addRow(tr("名前の列 2(&2):"), name2_);
  texts->addRow(tr("コメントの列(&C):"), comment_);
  texts->addRow(tr("種別(&K):"), kind_);
  texts->addRow(QString(), header_);
  texts->addRow(tr("区切り(&P):"), separator_);
  texts->addRow(tr("文字コード(&I):"), encoding_);
  texts->addRow(QString(), propose_);

  // The preview table starts with no columns; ShowFileLines gives it one per field of the widest
  // line.
  lines_ = NewTable({}, this);
  rules_ = NewTable({tr("行"), tr("月日"), tr("開始"), tr("繰り返し"), tr("名前"), tr("コメント")},
                    this);
  skipped_ = NewTable({tr("行"), tr("理由")}, this);
  counts_ = new QLabel(this);
  counts_->setWordWrap(true);
  warning_ = new QLabel(this);
  warning_->setWordWrap(true);
  warning_->setStyleSheet(QStringLiteral("color: #B00000"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setText(tr("インポート"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addLayout(dates);
  top->addSpacing(16);
  top->addLayout(texts);
  top->addStretch(1);
  auto* results = new QHBoxLayout;
  auto* made = new QVBoxLayout;
  made->addWidget(new QLabel(tr("作られるルール:"), this));
  made->addWidget(rules_);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("読み飛ばす行・変える名前:"), this));
  left->addWidget(skipped_);
  results->addLayout(made, 3);
  results->addLayout(left, 2);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(new QLabel(tr("ファイルの先頭:"), this));
  main->addWidget(lines_, 1);
  main->addLayout(results, 2);
  main->addWidget(warning_);
  main->addWidget(counts_);
  main->addWidget(buttons);
  resize(1000, 760);

  // The last mapping is used when given, otherwise one is proposed from the bytes. Either way, the
  // encoding is replaced by the one detected in the file.
  TImportMapping start = last ? *last : ProposeImportMapping(bytes_, std::nullopt, purpose_);
  start.Encoding = DetectEncoding(bytes_);
  SetMapping(start);

  const auto changed = [this] {
    // SetMapping sets many controls in turn; updating_ makes each of those changes skip the
    // replan, and SetMapping plans once at the end.
    if (updating_) return;
    EnableChoices();
    ShowPlan();
  };
  for (QComboBox* box : {date_, month_, day_, name_, name2_, year_, comment_, order_, kind_}) {
    connect(box, &QComboBox::currentIndexChanged, this, changed);
  }
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(separate_), static_cast<QAbstractButton*>(header_),
        static_cast<QAbstractButton*>(once_)}) {
    connect(button, &QAbstractButton::toggled, this, changed);
  }
  // The file's lines are split again for another encoding or separator.
  const auto reread = [this] {
    if (updating_) return;
    // ShowFileLines clears and refills the column lists, which loses their choices. The mapping is
    // read first and then restored with SetMapping, while updating_ silences the refill.
    const TImportMapping m = Mapping();
    updating_ = true;
    ShowFileLines();
    updating_ = false;
    SetMapping(m);
  };
  connect(encoding_, &QComboBox::currentIndexChanged, this, reread);
  connect(separator_, &QComboBox::currentIndexChanged, this, reread);
  connect(layout_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (updating_) return;
    // A preset replaces the columns, date order and header with its own for the kind chosen.
    // Choosing Columns keeps the controls as they are. In every case the encoding and separator
    // chosen stay.
    const int kind = kind_->currentIndex();
    TImportMapping m = Mapping();
    if (kLayouts[index] == TImportLayout::Events) {
      m = EventsPreset(kind);
    } else if (kLayouts[index] == TImportLayout::Birthdays) {
      m = BirthdaysPreset(kind);
    }
    m.Encoding = Mapping().Encoding;
    m.Separator = Mapping().Separator;
    SetMapping(m);
  });
  connect(propose_, &QPushButton::clicked, this, [this] {
    // The encoding and the kind chosen stay.
    TImportMapping m = ProposeImportMapping(bytes_, kind_->currentIndex(), purpose_);
    m.Encoding = Mapping().Encoding;
    SetMapping(m);
  });
}

void TCsvImportDialog::FillColumns(QComboBox* box, const QString& noneItem, int columns) {
  box->clear();
  // With an empty noneItem, an item's index is its column. With one, the index is the column plus
  // 1, which Mapping and SetMapping shift back.
  if (!noneItem.isEmpty()) box->addItem(noneItem);
  for (int c = 0; c < columns; ++c) {
    const QTableWidgetItem* head = lines_->horizontalHeaderItem(c);
    // The column's header label from the preview is used, or just its 1-based number when there is
    // no header item.
    box->addItem(head != nullptr ? head->text() : QString::number(c + 1));
  }
}

void TCsvImportDialog::ShowFileLines() {
  // An empty list's -1 is read as 0, the first encoding.
  const int encoding = std::max(0, encoding_->currentIndex());
  const std::vector<std::vector<std::string>> rows = ImportPreviewRows(
      bytes_, kEncodings[encoding], kPreviewLines, separator_->currentIndex() == 1 ? '\t' : ',');
  // Only the first kPreviewLines lines are split. The widest of them sets the column count, and
  // that count is at least 1 even for an empty file.
  size_t columns = 1;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  lines_->clear();
  lines_->setColumnCount(static_cast<int>(columns));
  lines_->setRowCount(static_cast<int>(rows.size()));
  QStringList heads;
  for (size_t c = 0; c < columns; ++c) {
    const QString first = !rows.empty() && c < rows[0].size() ? FromUtf8(rows[0][c]) : QString();
    // A header shows the column number and, when the first line has a cell there, that cell with
    // whitespace simplified and cut to 20 characters.
    heads << (first.isEmpty() ? tr("%1 列").arg(c + 1)
                              : tr("%1 列 (%2)").arg(c + 1).arg(first.simplified().left(20)));
  }
  lines_->setHorizontalHeaderLabels(heads);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      SetCell(lines_, static_cast<int>(r), static_cast<int>(c), FromUtf8(rows[r][c]));
    }
  }
  // Each column as wide as its header, which is never cut, and its cells up to a limit.
  QHeaderView* header = lines_->horizontalHeader();
  lines_->resizeColumnsToContents();
  for (int c = 0; c < static_cast<int>(columns); ++c) {
    // Width is max(header hint, min(content width, kWidestColumn)). Content of 400 px under a 90
    // px header gives 240; content of 50 px gives 90.
    lines_->setColumnWidth(
        c, std::max(header->sectionSizeHint(c), std::min(lines_->columnWidth(c), kWidestColumn)));
  }
  const int n = static_cast<int>(columns);
  // Refilling resets each list's choice; callers restore it through SetMapping.
  FillColumns(date_, {}, n);
  FillColumns(month_, {}, n);
  FillColumns(day_, {}, n);
  FillColumns(name_, {}, n);
  FillColumns(name2_, tr("なし"), n);
  FillColumns(year_, tr("日付の年"), n);
  FillColumns(comment_, tr("なし"), n);
}

void TCsvImportDialog::SetMapping(const TImportMapping& m) {
  // Kept true through every control change below; it is cleared only before the single ShowPlan at
  // the end.
  updating_ = true;
  // A mapping without an encoding shows CP932.
  encoding_->setCurrentIndex(IndexOf(kEncodings, m.Encoding.value_or(TFileEncoding::Cp932)));
  separator_->setCurrentIndex(m.Separator == '\t' ? 1 : 0);
  // The lists must be rebuilt for this encoding and separator before columns are chosen in them.
  ShowFileLines();
  // A column beyond the preview's lines is offered as it is.
  const auto choose = [](QComboBox* box, int item) {
    while (box->count() <= item) box->addItem(tr("%1 列").arg(box->count() + 1));
    box->setCurrentIndex(item);
  };
  layout_->setCurrentIndex(IndexOf(kLayouts, m.Layout));
  choose(date_, m.DateColumn);
  separate_->setChecked(m.MonthDay.has_value());
  choose(month_, m.MonthDay ? m.MonthDay->Month : 0);
  // Without separate columns the day list defaults to item 1, or to 0 when the list has only one
  // item.
  choose(day_, m.MonthDay ? m.MonthDay->Day : std::min(1, day_->count() - 1));
  choose(name_, m.NameColumn);
  // The optional columns move up by one for the list's first item (none, or the year of the date);
  // an unset column selects that item.
  choose(name2_, m.NameColumn2 ? *m.NameColumn2 + 1 : 0);
  choose(year_, m.YearColumn ? *m.YearColumn + 1 : 0);
  choose(comment_, m.CommentColumn ? *m.CommentColumn + 1 : 0);
  order_->setCurrentIndex(m.Order == TDateOrder::DayFirst ? 1 : 0);
  (m.Repeat == TImportRepeat::Once ? once_ : yearly_)->setChecked(true);
  header_->setChecked(m.Header);
  // A kind outside the list is clamped to its first or last item.
  kind_->setCurrentIndex(std::clamp(m.Kind, 0, kind_->count() - 1));
  EnableChoices();
  updating_ = false;
  ShowPlan();
}

void TCsvImportDialog::EnableChoices() {
  // The presets read fixed columns and their own forms of dates.
  const bool columns = layout_->currentIndex() == 0;
  const bool separate = separate_->isChecked();
  date_->setEnabled(columns && !separate);
  order_->setEnabled(columns && !separate);
  for (QWidget* w : {static_cast<QWidget*>(separate_), static_cast<QWidget*>(name_),
                     static_cast<QWidget*>(name2_), static_cast<QWidget*>(year_),
                     static_cast<QWidget*>(comment_)}) {
    w->setEnabled(columns);
  }
  month_->setEnabled(columns && separate);
  day_->setEnabled(columns && separate);
}

// An empty list's -1 is read as column 0. An optional column is set only when an item past the
// first is chosen, and is stored minus 1.
TImportMapping TCsvImportDialog::Mapping() const {
  TImportMapping m;
  m.Layout = kLayouts[std::max(0, layout_->currentIndex())];
  m.DateColumn = std::max(0, date_->currentIndex());
  if (separate_->isChecked())
    m.MonthDay =
        TMonthDayColumns{std::max(0, month_->currentIndex()), std::max(0, day_->currentIndex())};
  m.NameColumn = std::max(0, name_->currentIndex());
  if (name2_->currentIndex() > 0) m.NameColumn2 = name2_->currentIndex() - 1;
  if (year_->currentIndex() > 0) m.YearColumn = year_->currentIndex() - 1;
  if (comment_->currentIndex() > 0) m.CommentColumn = comment_->currentIndex() - 1;
  m.Header = header_->isChecked();
  m.Encoding = kEncodings[std::max(0, encoding_->currentIndex())];
  m.Separator = separator_->currentIndex() == 1 ? '\t' : ',';
  m.Order = order_->currentIndex() == 1 ? TDateOrder::DayFirst : TDateOrder::MonthFirst;
  m.Repeat = once_->isChecked() ? TImportRepeat::Once : TImportRepeat::Yearly;
  m.Kind = std::max(0, kind_->currentIndex());
  // The presets read their own columns (a preset shows its own in the lists).
  if (m.Layout != TImportLayout::Columns) {
    TImportMapping preset =
        m.Layout == TImportLayout::Events ? EventsPreset(m.Kind) : BirthdaysPreset(m.Kind);
    preset.Encoding = m.Encoding;
    preset.Separator = m.Separator;
    preset.Repeat = m.Repeat;
    return preset;
  }
  return m;
}

void TCsvImportDialog::ShowPlan() {
  const TImportMapping mapping = Mapping();
  // Only the first kPlannedLines lines of the file are planned.
  const TImportPlan plan = PlanImport(bytes_, mapping, kPlannedLines);
  const std::vector<QStringList> lines = RuleLineTexts(plan);
  const bool english = RuleTextsInEnglish();
  const QString repeat = mapping.Repeat == TImportRepeat::Once ? tr("その日だけ") : tr("毎年");
  rules_->setRowCount(static_cast<int>(plan.Rules.size()));
  THolidayOp op;
  for (size_t i = 0; i < plan.Rules.size(); ++i) {
    // Each rule is copied so that op.Rec points at a local record; the same op is reused for every
    // row.
    THolidayData rec = plan.Rules[i];
    op.Rec = &rec;
    const int row = static_cast<int>(i);
    SetCell(rules_, row, 0, lines[i].join(QStringLiteral(", ")));
    SetCell(rules_, row, 1, english ? EnglishDateText(op) : SjisToQString(op.DateText()));
    SetCell(rules_, row, 2,
            QStringLiteral("%1/%2")
                .arg(rec.StartYM / 100)
                .arg(rec.StartYM % 100, 2, 10, QLatin1Char('0')));
    SetCell(rules_, row, 3, repeat);
    SetCell(rules_, row, 4, SjisToQString(rec.Name));
    SetCell(rules_, row, 5, SjisToQString(rec.Comment).simplified());
  }
  // The lines skipped and the texts changed, in the order of the file.
  std::vector<std::pair<int, QString>> notes;
  for (const TImportSkip& skip : plan.Skipped)
    notes.emplace_back(skip.Line, ImportSkipReasonText(skip));
  for (const TImportChange& change : plan.Changed)
    notes.emplace_back(change.Line, ImportChangeText(change));
  // The sort is stable, so on the same line a skip, which was added first, stays before a change.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  skipped_->setRowCount(static_cast<int>(notes.size()));
  for (size_t i = 0; i < notes.size(); ++i) {
    SetCell(skipped_, static_cast<int>(i), 0, QString::number(notes[i].first));
    SetCell(skipped_, static_cast<int>(i), 1, notes[i].second);
  }

  QString counts = plan.Joined.empty()
                       ? tr("ルール: %1 件").arg(plan.Rules.size())
                       : tr("ルール: %1 件 (%2 行から。%3 行は前の行のルールに日付を加えます)")
                             .arg(plan.Rules.size())
                             .arg(plan.LinesTaken())
                             .arg(plan.Joined.size());
  const auto comments = std::count_if(plan.Changed.begin(), plan.Changed.end(),
                                      [](const TImportChange& c) { return c.Comment; });
  // A change whose Comment flag is set counts as a comment change; every other change counts as a
  // name change.
  const auto names = static_cast<qsizetype>(plan.Changed.size()) - comments;
  if (names > 0) counts += tr("、名前の変更: %1 件").arg(names);
  if (comments > 0) counts += tr("、コメントの変更: %1 件").arg(comments);
  counts += tr("、読み飛ばす行: %1 件").arg(plan.Skipped.size());
  // When the whole file has at least kPlannedLines line breaks, the counts note that only the
  // first lines were read. For example, 2000 newlines are enough to add the note.
  if (std::count(bytes_.begin(), bytes_.end(), '\n') >= kPlannedLines)
    counts += tr(" (先頭 %1 行まで)").arg(kPlannedLines);
  const TDateOrderSeen& dates = plan.Dates;
  // The date order is named only when some date was counted as ambiguous, deciding or contrary.
  // The note after it is added only when every counted date was ambiguous.
  if (dates.Ambiguous + dates.Deciding + dates.Contrary > 0) {
    counts += mapping.Order == TDateOrder::DayFirst ? tr("。日付は日/月の順に読みます")
                                                    : tr("。日付は月/日の順に読みます");
    if (dates.Deciding == 0 && dates.Contrary == 0)
      counts += tr(" (どの日付もどちらの順にも読めます)");
  }
  counts_->setText(counts);

  QStringList warnings;
  if (plan.FirstBadLine) warnings << BadBytesText(*plan.FirstBadLine, plan.Encoding, plan.BadLines);
  if (plan.LinesAfterEndMark > 0)
    warnings << AfterEndMarkText(plan.EndMarkLine, plan.LinesAfterEndMark);
  // The clashing column is shown 1-based, along with the two roles that both chose it.
  const std::optional<TColumnClash> clash = ColumnClashOf(mapping);
  if (clash) {
    warnings << tr("%1 列目が%2と%3の両方に選ばれています。")
                    .arg(clash->Column + 1)
                    .arg(RoleText(clash->First), RoleText(clash->Second));
  }
  warning_->setText(warnings.join(QLatin1Char('\n')));
  warning_->setVisible(!warnings.isEmpty());
  // Import needs at least one rule and no clash; bad bytes and lines after the end mark only warn.
  ok_->setEnabled(!plan.Rules.empty() && !clash);
}

}  // namespace hol
