/*
 * A combo box whose items are all drawn by the DrawItem callback, given the painter, the row, its
 * rectangle and whether it is highlighted. The delegate draws each row of the open list through
 * it, and paintEvent draws the current item inside the closed box's edit field. SetItemCount fills
 * the box with count copies of one text, so the callback tells rows apart by index alone. Without
 * a DrawItem, rows and field stay blank.
 */
#include "app/color_list.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace hol {
namespace {

// Hands the drawing of each item of the open list to the list's owner.
class TOwnerDrawDelegate : public QStyledItemDelegate {
 public:
  explicit TOwnerDrawDelegate(TColorList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!list_->DrawItem) return;
    // save and restore keep the callback's pen, brush and clip changes from reaching the next row.
    painter->save();
    // A selected row and a focused row are both passed as highlighted.
    const bool focused = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
    list_->DrawItem(*painter, index.row(), option.rect, focused);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Rows are one font line plus 4 pixels high: a 16-pixel line height gives 20-pixel rows.
    return QSize(option.rect.width(), option.fontMetrics.height() + 4);
  }

 private:
  TColorList* list_;
};

}  // namespace

TColorList::TColorList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setItemDelegate(new TOwnerDrawDelegate(this));
  setMaxVisibleItems(16);
}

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
  // Text and icon are cleared so the style draws only the frame and arrow; the item itself is
  // drawn by DrawItem in the edit field.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // currentIndex is -1 when the box is empty, such as right after SetItemCount(0, ...).
  if (!DrawItem || currentIndex() < 0) return;
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  painter.save();
  DrawItem(painter, currentIndex(), field, hasFocus());
  painter.restore();
}

}  // namespace hol
