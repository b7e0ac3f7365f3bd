// TButtonList: a strip of equal buttons built from a list of captions.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

namespace hol {

class TTextSpeedButton;

// Buttons side by side or stacked.
enum TButtonAlign { baHorizontal, baVertical };
// Direction of the captions: normal, upside down, reading upwards, reading downwards.
enum TCaptionAlign { caTop, caBottom, caLeft, caRight };
// Independent push buttons, or one radio group.
enum TListButtonStyle { tbsButton, tbsCheck };

// One button per line of Items, filling the strip; clicks are announced by buttonClicked().
class TButtonList : public QWidget {
  Q_OBJECT

 public:
  explicit TButtonList(QWidget* parent = nullptr);
  ~TButtonList() override;

  // The captions; writing rebuilds the buttons.
  const QStringList& Items() const { return items_; }
  void SetItems(const QStringList& items);
  // Index of the button last clicked; in tbsCheck style the one that is down.
  int ItemIndex() const { return item_index_; }
  // Puts button v down (tbsCheck style only) without emitting buttonClicked().
  void SetItemIndex(int value);
  // Push buttons or one radio group.
  TListButtonStyle Style() const { return style_; }
  void SetStyle(TListButtonStyle value);
  // Flat buttons.
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  // In tbsCheck style: whether the down button can be released.
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool value);
  // Side by side or stacked; writing lays the buttons out again.
  TButtonAlign ButtonAlign() const { return button_align_; }
  void SetButtonAlign(TButtonAlign value);
  // Direction of the captions; writing rebuilds the buttons.
  TCaptionAlign ItemAlign() const { return item_align_; }
  void SetItemAlign(TCaptionAlign value);

  // Number of buttons and button i.
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  TTextSpeedButton* Buttons(int i) const { return buttons_[static_cast<size_t>(i)]; }

  QSize sizeHint() const override { return QSize(80, 25); }

 signals:
  // A button was clicked: its index, and whether it is down after the click.
  void buttonClicked(int id, bool down);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildButtons();
  void ArrangeButtons(int w, int h);
  void ButtonClick(TTextSpeedButton* button);

  QStringList items_;
  std::vector<TTextSpeedButton*> buttons_;  // children of the strip
  bool rebuilding_ = false;
  bool last_state_ = false;
  int item_index_ = -1;
  TListButtonStyle style_ = tbsCheck;
  bool flat_ = false;
  bool allow_all_up_ = false;
  TButtonAlign button_align_ = baHorizontal;
  TCaptionAlign item_align_ = caTop;
};

}  // namespace hol
