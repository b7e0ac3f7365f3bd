/*
 * Implements TRadioGroup: each item becomes a radio button in a QButtonGroup whose id is the
 * item's index, laid out column by column. index_ holds the choice, and only two paths change it.
 * A toggle from the user goes through ButtonToggled; SetItemIndex checks a button, which arrives
 * the same way. Either way, itemIndexChanged fires once per real change.
 */
#include "app/rule_dialog/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace hol {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
  if (caption.isEmpty()) {
    // Without a caption the buttons stand on their own, without a frame.
    setFlat(true);
    setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0px; padding: 0px; }"));
    grid_->setContentsMargins(0, 0, 0, 0);
  } else {
    grid_->setContentsMargins(6, 2, 6, 4);
  }
  grid_->setHorizontalSpacing(8);
  grid_->setVerticalSpacing(1);
  if (columns < 1) columns = 1;
  // Rows are rounded up. For example, 5 items in 2 columns give 3 rows, and item i sits at row i %
  // 3, column i / 3. With no items the loop never divides by the zero row count.
  rows_ = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_->addButton(button, i);
    grid_->addWidget(button, i % rows_, i / rows_);
  }
  connect(buttons_, &QButtonGroup::idToggled, this, &TRadioGroup::ButtonToggled);
}

int TRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

QRadioButton* TRadioGroup::Button(int index) const {
  return qobject_cast<QRadioButton*>(buttons_->button(index));
}

void TRadioGroup::SetItemIndex(int index) {
  // Any index outside the items becomes -1, so it is treated as "none".
  if (index < 0 || index >= Count()) index = -1;
  if (index == index_) return;
  if (index >= 0) {
    Button(index)->setChecked(true);  // ButtonToggled records and announces it
    return;
  }
  // An exclusive group never unchecks its last button by itself.
  buttons_->setExclusive(false);
  if (QAbstractButton* checked = buttons_->checkedButton()) checked->setChecked(false);
  buttons_->setExclusive(true);
  // Unchecking emits only checked=false, which ButtonToggled ignores, so index_ is set and
  // announced here.
  index_ = -1;
  emit itemIndexChanged(-1);
}

void TRadioGroup::ButtonToggled(int id, bool checked) {
  // When a choice moves, the old button also reports checked=false; ignoring it keeps one signal
  // per change.
  if (!checked || id == index_) return;
  index_ = id;
  emit itemIndexChanged(id);
}

}  // namespace hol
