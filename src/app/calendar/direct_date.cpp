#include "app/calendar/direct_date.h"

#include <algorithm>
#include <cstdint>

namespace hol {
namespace {

// Walks the typed text: numbers are the digits after any characters that are not digits.
class TDateReader {
 public:
  explicit TDateReader(const QString& text) : text_(text) {}

  // Skips every character that is not a digit, then reads the digits that follow (0 for none).
  // Very long numbers stop growing past any value the caller accepts.
  int64_t NextNumber() {
    while (!AtEnd() && !IsDigit(text_[pos_])) ++pos_;
    int64_t value = 0;
    while (!AtEnd() && IsDigit(text_[pos_])) {
      value = std::min<int64_t>(value * 10 + (text_[pos_].unicode() - u'0'), kCap);
      ++pos_;
    }
    return value;
  }
  // Has the text ended?
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The character at the reading position (the text must not have ended).
  QChar Current() const { return text_[pos_]; }

 private:
  static constexpr int64_t kCap = 1'000'000'000;
  // Only the ASCII digits count; full-width digits are other characters.
  static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

  const QString& text_;
  qsizetype pos_ = 0;
};

bool IsSeparator(QChar c) { return c == u'-' || c == u'.' || c == u'/'; }

}  // namespace

std::optional<YMD> ReadDirectDate(const QString& text, const YMD& current) {
  YMD date = current;
  TDateReader reader(text);

  const int64_t year = reader.NextNumber();
  if (year > kDirectInputLastYear) return std::nullopt;  // no date can be shown there
  if (year >= kDirectInputFirstYear) date.year = static_cast<int>(year);

  std::optional<QChar> separator;
  if (!reader.AtEnd()) {
    if (!IsSeparator(reader.Current())) return std::nullopt;
    separator = reader.Current();
  }

  const int64_t month = reader.NextNumber();
  if (month >= 1 && month <= 12) date.month = static_cast<int>(month);

  if (!reader.AtEnd() && reader.Current() != separator) return std::nullopt;

  const int64_t day = reader.NextNumber();
  const int days = DaysInMonth(date.year, date.month);
  if (day >= 1 && day <= days) date.day = static_cast<int>(day);
  if (date.day > days) date.day = days;
  return date;
}

}  // namespace hol
