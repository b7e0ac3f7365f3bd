/*
 * Lays out one TTextSpeedButton per caption in items_, sharing the strip's width or height among
 * them, and reports clicks through buttonClicked(). A change of captions or caption direction goes
 * through BuildButtons, which deletes and recreates every button and then lays them out through
 * SetButtonAlign. Style, flatness and AllowAllUp are pushed to the existing buttons in place.
 * item_index_ survives rebuilds, so in tbsCheck style the button at that index is put down again.
 */
#include "controls/button_list.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "controls/color_value.h"
#include "controls/text_speed_button.h"

namespace hol {
namespace {
// Group index given to every button in tbsCheck style; push style uses 0.
constexpr int kCheckGroup = 10;
constexpr int kMinimumSide = 15;
}  // namespace

TButtonList::TButtonList(QWidget* parent) : QWidget(parent) {
  setMinimumSize(kMinimumSide, kMinimumSide);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(80, 25);
}

TButtonList::~TButtonList() = default;

void TButtonList::SetItems(const QStringList& items) {
  items_ = items;
  BuildButtons();
}

void TButtonList::SetItemIndex(int value) {
  // Only the tbsCheck style keeps a down button, so other styles ignore the call; a negative value
  // puts no button down but is still stored.
  if (style_ != tbsCheck) return;
  if (value == item_index_) return;
  if (value >= ButtonCount()) return;  // no such button
  // The previous button is released here only when AllowAllUp is set.
  if (item_index_ >= 0 && item_index_ < ButtonCount() && allow_all_up_)
    Buttons(item_index_)->SetDown(false);
  if (value >= 0) Buttons(value)->SetDown(true);
  item_index_ = value;
}

void TButtonList::SetStyle(TListButtonStyle value) {
  if (value == style_) return;
  for (TTextSpeedButton* b : buttons_) b->SetGroupIndex(value == tbsCheck ? kCheckGroup : 0);
  style_ = value;
}

void TButtonList::SetFlat(bool value) {
  if (value == flat_) return;
  for (TTextSpeedButton* b : buttons_) b->SetFlat(value);
  flat_ = value;
}

void TButtonList::SetAllowAllUp(bool value) {
  if (value == allow_all_up_) return;
  for (TTextSpeedButton* b : buttons_) b->SetAllowAllUp(value);
  allow_all_up_ = value;
}

void TButtonList::SetButtonAlign(TButtonAlign value) {
  button_align_ = value;
  ArrangeButtons(width(), height());
  update();
}

void TButtonList::SetItemAlign(TCaptionAlign value) {
  if (value == item_align_) return;
  item_align_ = value;
  BuildButtons();
}

void TButtonList::BuildButtons() {
  // Keeps resizeEvent from laying out while buttons_ is being replaced; layout happens once at the
  // end through SetButtonAlign.
  rebuilding_ = true;
  for (TTextSpeedButton* b : buttons_) delete b;
  buttons_.clear();
  for (int i = 0; i < items_.size(); ++i) {
    auto* b = new TTextSpeedButton(this);
    connect(b, &TTextSpeedButton::clicked, this, [this, b] { ButtonClick(b); });
    b->SetAllowAllUp(allow_all_up_);
    b->SetFlat(flat_);
    b->SetGroupIndex(style_ == tbsCheck ? kCheckGroup : 0);
    b->setEnabled(isEnabled());
    b->SetCaption(items_.at(i));
    b->SetTag(i);
    b->SetOrientation(static_cast<int>(item_align_));
    if (style_ == tbsCheck && i == item_index_) b->SetDown(true);
    b->show();
    buttons_.push_back(b);
  }
  rebuilding_ = false;
  SetButtonAlign(button_align_);
}

void TButtonList::ArrangeButtons(int w, int h) {
  w = std::max(w, kMinimumSide);
  h = std::max(h, kMinimumSide);
  const int n = ButtonCount();
  if (n == 0) return;
  if (button_align_ == baHorizontal) {
    // The remainder of the division is split between the first and last buttons: for w = 80 and n
    // = 3, cell = 26 and rest = 2, giving widths 27, 26 and 27.
    const int cell = w / n, rest = w - n * cell;
    int x = 0;
    for (int i = 0; i < n; ++i) {
      int bw = cell;
      if (i == 0) bw = cell + rest / 2;
      if (i == n - 1 && n > 1) bw = cell + rest - rest / 2;
      Buttons(i)->setGeometry(x, 0, bw, h);
      x += bw;
    }
  } else {
    const int cell = h / n, rest = h - n * cell;
    int y = 0;
    for (int i = 0; i < n; ++i) {
      int bh = cell;
      if (i == 0) bh = cell + rest / 2;
      if (i == n - 1 && n > 1) bh = cell + rest - rest / 2;
      Buttons(i)->setGeometry(0, y, w, bh);
      y += bh;
    }
  }
}

void TButtonList::ButtonClick(TTextSpeedButton* button) {
  const int index = button->Tag();
  const bool state = button->Down();
  // In tbsCheck style a click that leaves the same button in the same down state is not reported
  // again.
  if (style_ == tbsCheck && index == item_index_ && state == last_state_) return;
  item_index_ = index;
  last_state_ = state;
  emit buttonClicked(index, state);
}

void TButtonList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (rebuilding_) return;
  ArrangeButtons(width(), height());
}

void TButtonList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The opaque-paint attribute means the strip must cover its whole area itself.
  painter.fillRect(rect(), ToQColor(clBtnFace));
}

}  // namespace hol
