// The event list's model over the rule collection.
#include "app/event_list/event_list_model.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "app/document/rule_document.h"
#include "app/texts/app_images.h"
#include "app/texts/rule_texts_english.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/holidays.h"
#include "textfiles/field_codec.h"

namespace hol {
namespace {

// Caption holds the untranslated source text, translated in the "hol::TEventListModel" context.
// Width is the starting width in pixels.
struct TColumnSpec {
  const char* Caption;
  int Width;
};

// The entries follow the order of TListColumn, and a column's value is its index here.
constexpr std::array<TColumnSpec, kListColumnCount> kColumns = {{
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "種別"), 90},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "名称"), 100},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "月日"), 180},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "文"), 25},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "振"), 25},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "開始年月"), 60},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "終了年月"), 60},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "適用年"), 80},
    {QT_TRANSLATE_NOOP("hol::TEventListModel", "備考"), 100},
}};

}  // namespace

// The caption is translated on each call, in the context it was marked with. An out-of-range
// column gives an empty string.
QString ListColumnCaption(int column) {
  if (column < 0 || column >= kListColumnCount) return {};
  return QCoreApplication::translate("hol::TEventListModel",
                                     kColumns[static_cast<size_t>(column)].Caption);
}

int ListColumnWidth(int column) {
  if (column < 0 || column >= kListColumnCount) return 0;
  return kColumns[static_cast<size_t>(column)].Width;
}

// Both rows_ and the list filter start from the document's rules.
TEventListModel::TEventListModel(TRuleDocument& document, QObject* parent)
    : QAbstractTableModel(parent),
      holidays_(document.Rules()),
      rows_(document.Count()),
      list_filter_(std::make_unique<TRuleListFilter>(document.Rules())) {
  // The filter's texts follow each change first; while the filter narrows the rows, the list's
  // rows are told once the document's rows are known (event_list_filtered_rows.cpp).
  connect(&document, &TRuleDocument::rulesAboutToBeReset, this, [this] { beginResetModel(); });
  connect(&document, &TRuleDocument::rulesReset, this, &TEventListModel::EndReset);
  // While narrowed, the list rows that will come are only known once the new rows are tested, so
  // FilteredInsert tells the begin itself.
  connect(&document, &TRuleDocument::rowsAboutToBeInserted, this, [this](int first, int last) {
    if (!Narrowed()) beginInsertRows(QModelIndex(), first, last);
  });
  connect(&document, &TRuleDocument::rowsInserted, this, &TEventListModel::EndInsertRows);
  connect(&document, &TRuleDocument::rowsAboutToBeRemoved, this, [this](int first, int last) {
    // While narrowed, the list rows to take out are found now, before the document rows go.
    if (Narrowed()) {
      FilteredAboutToRemove(first, last);
    } else {
      beginRemoveRows(QModelIndex(), first, last);
    }
  });
  connect(&document, &TRuleDocument::rowsRemoved, this, &TEventListModel::EndRemoveRows);
  connect(&document, &TRuleDocument::rowsChanged, this, &TEventListModel::ChangeRows);
  connect(&document, &TRuleDocument::rowMoved, this, &TEventListModel::MoveRow);
}

TEventListModel::~TEventListModel() = default;

int TEventListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so any valid parent has no rows.
  return parent.isValid() ? 0 : rows_;
}

int TEventListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kListColumnCount;
}

// The rule is read through THolidayOp, its row text is split at commas, and the pieces are
// converted by SjisToQStringList. The English texts replace them when rule texts are shown in
// English.
QStringList TEventListModel::RowTexts(const THolidayData& rule) {
  THolidayOp op;
  op.Read(&rule);
  std::vector<std::string> parts;
  SplitCommaText(op.RowText(), parts);
  QStringList texts = SjisToQStringList(parts);
  return RuleTextsInEnglish() ? EnglishRowTexts(op, std::move(texts)) : texts;
}

QVariant TEventListModel::data(const QModelIndex& index, int role) const {
  // rows_ bounds the list row. RuleRow and Count then guard against a document row that no longer
  // exists.
  if (!index.isValid() || index.row() >= rows_) return {};
  const int row = RuleRow(index.row());
  if (row < 0 || row >= holidays_.Count()) return {};
  const THolidayData& rule = *holidays_.Items(row);
  if (role == Qt::DecorationRole && index.column() == lcKind) {
    return KindImage(static_cast<int>(KindOf(rule)));
  }
  // The tooltip shows the same text as the display role.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  if (index.column() == lcKind) return KindText(static_cast<int>(KindOf(rule)));
  const QStringList texts = RowTexts(rule);
  // RowTexts starts at the name column, so column c reads texts[c-1]. For example, lcDate (2)
  // reads texts[1]. A missing piece gives an empty string.
  const int i = index.column() - 1;
  return i < texts.size() ? texts[i] : QString();
}

QVariant TEventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return ListColumnCaption(section);
  if (role == Qt::TextAlignmentRole) {
    const bool right = section == lcStart || section == lcEnd;
    const Qt::Alignment side = right ? Qt::AlignRight : Qt::AlignLeft;
    return QVariant::fromValue(side | Qt::AlignVCenter);
  }
  return {};
}

void TEventListModel::EndReset(int count) {
  // This ends the reset begun in the rulesAboutToBeReset handler. Narrowed, FilteredReset rebuilds
  // the shown rows. Otherwise rows_ takes the new count.
  if (list_filter_->Prepared() && !Narrowed()) {
    // Every rule may be new (a file opened): the texts are folded again only when a word next
    // needs them, not for a list that shows every rule.
    list_filter_ = std::make_unique<TRuleListFilter>(holidays_);
  } else {
    list_filter_->Reset();
  }
  if (Narrowed()) {
    FilteredReset();
  } else {
    rows_ = count;
  }
  endResetModel();
}

void TEventListModel::EndInsertRows(int first, int last) {
  list_filter_->Inserted(first, last);
  if (Narrowed()) {
    FilteredInsert(first, last);
    return;
  }
  // For example, inserting 3..4 into 10 rows makes 12.
  rows_ += last - first + 1;
  endInsertRows();
}

void TEventListModel::EndRemoveRows(int first, int last) {
  list_filter_->Removed(first, last);
  if (Narrowed()) {
    FilteredRemove(first, last);
    return;
  }
  rows_ -= last - first + 1;
  endRemoveRows();
}

void TEventListModel::ChangeRows(int first, int last) {
  list_filter_->Changed(first, last);
  if (Narrowed()) {
    FilteredChange(first, last);
    return;
  }
  // An empty range or one past the rows is not told.
  if (first > last || last >= rows_) return;
  emit dataChanged(index(first, 0), index(last, kListColumnCount - 1));
}

void TEventListModel::MoveRow(int from, int to) {
  // Every row from low to high now holds a different rule, so the filter is told they all changed.
  list_filter_->Changed(std::min(from, to), std::max(from, to));
  if (Narrowed()) {
    FilteredMove(from, to);
    return;
  }
  // A move told as Qt's row move costs the views' headers a pass over every row; the rows
  // between are changed in place instead, and the views' selections follow rowMoved.
  const int low = std::min(from, to), high = std::max(from, to);
  // The guard keeps dataChanged from being asked for rows past the end.
  if (high < rows_) emit dataChanged(index(low, 0), index(high, kListColumnCount - 1));
  emit rowMoved(from, to);
}

}  // namespace hol
