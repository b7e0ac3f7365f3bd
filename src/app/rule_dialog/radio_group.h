// TRadioGroup: a group box of radio buttons read and written as one item index.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace hol {

// Radio buttons in a grid of columns, filled column by column like a radio group of the
// classic form designers. The choice changes by a click, by the keyboard or by SetItemIndex;
// itemIndexChanged is emitted only when the choice really changes, whoever changes it.
class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // A group with a caption (empty for a group without a frame), its items and columns.
  TRadioGroup(const QString& caption, const QStringList& items, int columns = 1,
              QWidget* parent = nullptr);

  // The chosen item, or -1 for none.
  int ItemIndex() const { return index_; }
  // Chooses an item (-1, or an index outside the items, for none).
  void SetItemIndex(int index);
  // Number of items.
  int Count() const;
  // The radio button of an item.
  QRadioButton* Button(int index) const;
  // The grid the buttons sit in (rows 0 .. rows-1), for controls placed below them.
  QGridLayout* Grid() const { return grid_; }
  // Number of rows the buttons take.
  int ButtonRows() const { return rows_; }

 signals:
  // The choice changed to index (-1 for none).
  void itemIndexChanged(int index);

 private:
  void ButtonToggled(int id, bool checked);

  QButtonGroup* buttons_;
  QGridLayout* grid_;
  int rows_ = 0;
  int index_ = -1;
};

}  // namespace hol
