// TValueEdit: a single-line edit for digits and one decimal point, read as an integer or as a
// fixed-point number.
#pragma once

#include <QLineEdit>
#include <cstdint>

namespace hol {

// The edit's text in normal form: leading zeros dropped (a lone "0" stays), "0" before a leading
// ".".
QString NormalizeText(const QString& text);

// A right-aligned edit that accepts only digits and one point.
class TValueEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TValueEdit(QWidget* parent = nullptr);

  // The text read as an integer with the point removed (empty text gives 0);
  // throws EConvertError when the digits do not fit a 32-bit integer.
  int32_t Value() const;
  // Puts the decimal digits of the number into the text.
  void SetValue(int32_t value);
  // The text as a fixed-point number with Scale decimals, times Base.
  int32_t ScaledValue() const;
  // Writes the fixed-point form of value / Base with exactly Scale decimals.
  void SetScaledValue(int32_t value);
  // Number of decimals of ScaledValue, and the most digits accepted after the point.
  int32_t Scale() const { return scale_; }
  void SetScale(int32_t value);
  // Unit of ScaledValue (at least 1; smaller writes are ignored).
  int32_t Base() const { return base_; }
  void SetBase(int32_t value);
  // Greatest number of characters kept (0 or less: no limit); extra characters go from the front.
  int32_t MaxColumn() const { return max_column_; }
  void SetMaxColumn(int32_t value);

 signals:
  // The text changed; it is already in normal form.
  void valueChanged();
  // The edit gained the input focus.
  void focusEntered();
  // The edit lost the input focus.
  void focusExited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void TextChanged();
  void AdjustText();
  // False when the typed character must be swallowed; may rewrite the text first.
  bool FilterKey(QChar key);

  int32_t max_column_ = 0;
  int32_t scale_ = 0;
  int32_t base_ = 1;
  bool adjusting_ = false;
};

}  // namespace hol
