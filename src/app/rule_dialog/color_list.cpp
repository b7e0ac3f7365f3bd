#include "app/rule_dialog/color_list.h"

#include <QAbstractItemView>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace hol {
namespace {

// Hands the drawing of each item of the open list to the list's owner.
class TOwnerDrawDelegate : public QStyledItemDelegate {
 public:
  explicit TOwnerDrawDelegate(TColorList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!list_->DrawItem) return;
    painter->save();
    const bool focused = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
    list_->DrawItem(*painter, index.row(), option.rect, focused);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(list_->SwatchSide(), list_->SwatchSide());
  }

 private:
  TColorList* list_;
};

}  // namespace

TColorList::TColorList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // The open list is a grid of swatches, a row of 16 after another, so that every colour shows
  // at once.
  auto* grid = new QListView(this);
  grid->setViewMode(QListView::IconMode);
  grid->setFlow(QListView::LeftToRight);
  grid->setWrapping(true);
  grid->setMovement(QListView::Static);
  grid->setResizeMode(QListView::Adjust);
  grid->setUniformItemSizes(true);
  grid->setSpacing(0);
  setView(grid);
  setItemDelegate(new TOwnerDrawDelegate(this));
}

void TColorList::showPopup() {
  const int side = SwatchSide();
  const int rows = std::max(1, (count() + kSwatchColumns - 1) / kSwatchColumns);
  view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One pixel to spare: the grid wraps a row that would touch the right edge.
  const QSize grid(kSwatchColumns * side + 1, rows * side + 1);
  view()->setFixedWidth(grid.width() + 2 * view()->frameWidth());
  QComboBox::showPopup();
  // The list box sizes its popup for a column of items: fit it to the grid.
  QWidget* popup = view()->window();
  popup->resize(popup->size() - view()->viewport()->size() + grid);
  view()->scrollTo(view()->currentIndex());
}

int TColorList::SwatchSide() const { return fontMetrics().height() + 6; }

void TColorList::SetItemCount(int count, const QString& text) {
  clear();
  QStringList items;
  for (int i = 0; i < count; ++i) items << text;
  addItems(items);
}

void TColorList::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (!DrawItem || currentIndex() < 0) return;
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  painter.save();
  DrawItem(painter, currentIndex(), field, hasFocus());
  painter.restore();
}

}  // namespace hol
