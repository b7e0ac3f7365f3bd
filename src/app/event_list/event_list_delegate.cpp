// The event list's row drawing.
#include "app/event_list/event_list_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "app/event_list/event_list_model.h"
#include "app/texts/app_images.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// Where a text starts inside its column, and how far below the row's top.
constexpr int kTextLeft = 4;
constexpr int kTextTop = 2;
// The grey of a selected row while the list does not have the input focus.
const QColor kSelectedGrey(128, 128, 128);

}  // namespace

TEventListDelegate::TEventListDelegate(const THolidays& holidays, QAbstractItemView& view)
    : QAbstractItemDelegate(&view), holidays_(holidays), view_(view) {}

void TEventListDelegate::LoadRow(int row) const {
  if (row == cached_row_) return;
  const THolidayData& rule = *holidays_.Items(row);
  cached_row_ = row;
  kind_ = static_cast<int>(KindOf(rule));
  kind_text_ = KindText(kind_);
  texts_ = TEventListModel::RowTexts(rule);
}

void TEventListDelegate::DrawClipped(QPainter& painter, const QRect& rect, const QString& text,
                                     const QColor& brush, const QColor& pen) const {
  if (rect.width() <= 0) return;
  painter.setClipRect(rect);
  painter.fillRect(rect, brush);
  if (!text.isEmpty()) {
    painter.setPen(pen);
    painter.drawText(QRect(rect.left() + kTextLeft, rect.top() + kTextTop, 32767, rect.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
}

void TEventListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // The list's row shows the rule of the model's document row (a filter may leave rules out).
  const auto* model = qobject_cast<const TEventListModel*>(index.model());
  const int row = model != nullptr ? model->RuleRow(index.row()) : index.row();
  const int column = index.column();
  // A row past the rules (the list is about to learn of a change) stays empty.
  if (row < 0 || row >= holidays_.Count()) return;
  LoadRow(row);

  const QPalette& palette = option.palette;
  QColor brush = palette.color(QPalette::Base);
  QColor pen = palette.color(QPalette::Text);
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const bool focused = view_.hasFocus();
  if (selected) {
    brush = kSelectedGrey;
    if (focused) {
      brush = palette.color(QPalette::Active, QPalette::Highlight);
      pen = palette.color(QPalette::Active, QPalette::HighlightedText);
    }
  }

  painter->save();
  painter->setFont(option.font);
  const QRect cell = option.rect;
  int text_left = cell.left();
  if (column == lcKind) {
    // The image stands on the list's own colour, the kind text after it.
    painter->fillRect(QRect(cell.left(), cell.top(), kImageSize, cell.height()),
                      palette.color(QPalette::Base));
    painter->drawImage(QPoint(cell.left(), cell.top() + 1), KindImage(kind_));
    text_left += kImageSize;
    DrawClipped(*painter, QRect(text_left, cell.top(), cell.right() + 1 - text_left, cell.height()),
                kind_text_, brush, pen);
  } else {
    DrawClipped(*painter, cell, texts_.value(column - 1), brush, pen);
  }

  // The focus frame goes round the whole row after the image: each cell draws its part.
  if (focused && view_.currentIndex().row() == index.row()) {
    painter->setClipping(false);
    painter->setPen(QPen(pen, 1, Qt::DotLine));
    const int right = cell.right();
    painter->drawLine(text_left, cell.top(), right, cell.top());
    painter->drawLine(text_left, cell.bottom(), right, cell.bottom());
    if (column == lcKind) painter->drawLine(text_left, cell.top(), text_left, cell.bottom());
    if (column == index.model()->columnCount() - 1) {
      painter->drawLine(right, cell.top(), right, cell.bottom());
    }
  }
  painter->restore();
}

QSize TEventListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  return QSize(ListColumnWidth(index.column()), option.fontMetrics.height() + kTextTop * 2);
}

}  // namespace hol
