#include "controls/value_edit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <limits>

#include "common/errors.h"
#include "controls/qt_text.h"

namespace hol {
namespace {

// Reads an optionally signed decimal integer that must fit 32 bits.
int64_t ParseInteger(const QString& text, bool& ok) {
  ok = false;
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
    negative = text.at(i++) == u'-';
  if (i >= text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 + (c - u'0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
    return 0;
  ok = true;
  return value;
}

int32_t ReadInteger(const QString& text) {
  bool ok = false;
  const int64_t value = ParseInteger(text, ok);
  if (!ok) throw IntegerConvertError(QStringToSjis(text));
  return static_cast<int32_t>(value);
}

bool IsAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

}  // namespace

QString NormalizeText(const QString& text) {
  QString s = text;
  qsizetype zeros = 0;
  while (s.size() - zeros >= 2 && s.at(zeros) == u'0') ++zeros;
  s.remove(0, zeros);
  if (!s.isEmpty() && s.at(0) == u'.') s.prepend(u'0');
  return s;
}

TValueEdit::TValueEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setFocusPolicy(Qt::StrongFocus);
  // Pasted or dropped text must obey the same rule as typed keys: digits and one point.
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this));
  setText(QStringLiteral("0"));
  resize(40, sizeHint().height());
  connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

int32_t TValueEdit::Value() const {
  QString t = text();
  if (t.isEmpty()) return 0;
  const qsizetype point = t.indexOf(u'.');
  if (point >= 0) t.remove(point, 1);
  return ReadInteger(t);
}

void TValueEdit::SetValue(int32_t value) { setText(QString::number(value)); }

int32_t TValueEdit::ScaledValue() const {
  QString t = text().isEmpty() ? QStringLiteral("0") : text();
  qsizetype decimals = 0;
  const qsizetype point = t.indexOf(u'.');
  if (point >= 0) {
    decimals = t.size() - point - 1;
    t.remove(point, 1);
  }
  if (scale_ - decimals > 0) t.append(QString(scale_ - decimals, u'0'));
  const int64_t scaled = int64_t{ReadInteger(t)} * base_;
  if (scaled > std::numeric_limits<int32_t>::max() || scaled < std::numeric_limits<int32_t>::min())
    throw IntegerConvertError(QStringToSjis(t));
  return static_cast<int32_t>(scaled);
}

void TValueEdit::SetScaledValue(int32_t value) {
  const int64_t units = int64_t{value} / base_;
  QString s = QString::number(units < 0 ? -units : units);
  if (scale_ > 0) {
    while (s.size() <= scale_) s.prepend(u'0');
    s.insert(s.size() - scale_, u'.');
  }
  if (units < 0) s.prepend(u'-');
  setText(s);
}

void TValueEdit::SetScale(int32_t value) {
  if (value > 0 && value < scale_) {
    QString t = text();
    const qsizetype point = t.indexOf(u'.');
    if (point >= 0 && t.size() - point - 1 > value) {
      t.truncate(point + 1 + value);
      setText(t);
    }
  }
  scale_ = value;
}

void TValueEdit::SetBase(int32_t value) {
  if (value < 1) return;
  base_ = value;
  SetScaledValue(ScaledValue());
}

void TValueEdit::SetMaxColumn(int32_t value) {
  if (value == max_column_) return;
  max_column_ = value;
  AdjustText();
}

void TValueEdit::TextChanged() {
  if (adjusting_) return;
  adjusting_ = true;
  AdjustText();
  adjusting_ = false;
  emit valueChanged();
}

void TValueEdit::AdjustText() {
  const QString old = text();
  QString t = NormalizeText(old);
  if (max_column_ > 0 && t.size() > max_column_) {
    t = NormalizeText(t.right(max_column_));
    setText(t);
    setCursorPosition(static_cast<int>(t.size()));
    return;
  }
  if (t != old) {
    // Keep the caret on the same character when leading zeros go or a zero is put in front.
    const int cursor = cursorPosition() - static_cast<int>(old.size() - t.size());
    setText(t);
    setCursorPosition(std::max(0, cursor));
  }
}

bool TValueEdit::FilterKey(QChar key) {
  const QString t = text();
  const qsizetype p = t.indexOf(u'.') + 1;  // 1-based position of the point, 0 if none
  if (p > 0 && key == u'.') return false;
  // With a selection the typed key replaces it, so the caret counts from the selection's start.
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  if (p > 0 && caret >= p && scale_ > 0 && t.size() - p >= scale_ && key.unicode() >= 32)
    return false;
  if (key.unicode() < 32 || key == u'.' || IsAsciiDigit(key)) {
    QString s = NormalizeText(t + key);
    s.chop(1);
    if (s != t) {
      // The typed key goes in after the rewritten text.
      setText(s);
      setCursorPosition(static_cast<int>(s.size()));
    }
    return true;
  }
  return false;
}

void TValueEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Control and Command chords are shortcuts (copy, paste, select all), not typed characters;
  // nor is the Delete key, which some window systems send with the text DEL (127).
  const bool chord = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
  const bool typed_char = !typed.isEmpty() && typed.at(0).unicode() != 0x7f;
  if (!chord && typed_char && !FilterKey(typed.at(0))) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TValueEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit focusEntered();
}

void TValueEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit focusExited();
}

}  // namespace hol
