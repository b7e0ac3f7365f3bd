/*
 * Reads CSV text one record at a time and splits each record into fields. TCsvRecordReader finds
 * where a record ends, counting line breaks inside quotes so the line number stays right, and
 * passes the record's text to SplitCsvFields, which trims blanks and undoes the quoting.
 * TCsvFields then hands out the split fields by index, giving an empty text, or a parse of one,
 * for an index out of range. The reader keeps its position and line between calls to Next, so
 * records come out strictly in order.
 */
#include "textfiles/csv_file.h"

#include <algorithm>
#include <utility>

#include "common/text_bytes.h"
#include "textfiles/date_parse.h"
#include "textfiles/field_codec.h"

namespace hol {
namespace {

// FieldStr returns this by reference for an index out of range; it lives as long as the program,
// so that reference stays valid.
const std::string kNoField;

// A blank around a field: a space, or a tab when tabs do not separate the fields.
constexpr bool IsCsvBlank(char c, char separator) {
  return c == ' ' || (c == '\t' && separator != '\t');
}

// The text without the ASCII blanks at its end.
std::string_view TrimEnd(std::string_view text, char separator) {
  while (!text.empty() && IsCsvBlank(text.back(), separator)) text.remove_suffix(1);
  return text;
}

}  // namespace

void SplitCsvFields(std::string_view record, std::vector<std::string>& fields, char separator) {
  fields.clear();
  record = BeforeZeroByte(record);  // nothing after a 0x00 byte counts
  const size_t n = record.size();
  // An empty record gives no fields, while a lone comma gives two empty ones.
  if (n == 0) return;
  size_t i = 0;
  for (;;) {
    while (i < n && IsCsvBlank(record[i], separator)) ++i;
    std::string value;
    if (i < n && record[i] == '"') {
      size_t j = i + 1;
      bool closed = false;
      while (j < n) {
        const size_t quote = record.find('"', j);
        if (quote == std::string_view::npos) {
          j = n;
          break;
        }
        value.append(record.substr(j, quote - j));
        // A doubled quote adds one quote and the scan goes on, so "a""b" gives a"b.
        if (quote + 1 < n && record[quote + 1] == '"') {
          value.push_back('"');
          j = quote + 2;
          continue;
        }
        j = quote + 1;
        closed = true;
        break;
      }
      if (!closed) {
        // No closing quote: the field is the rest of the record as written.
        fields.emplace_back(TrimEnd(record.substr(i), separator));
        return;
      }
      // Text after the closing quote up to the separator joins the value, with only its end
      // trimmed: "ab" x,c gives "ab x" and then "c".
      const size_t comma = std::min(record.find(separator, j), n);
      value.append(TrimEnd(record.substr(j, comma - j), separator));
      i = comma;
    } else {
      const size_t comma = std::min(record.find(separator, i), n);
      value.assign(TrimEnd(record.substr(i, comma - i), separator));
      i = comma;
    }
    fields.push_back(std::move(value));
    if (i >= n) return;
    ++i;  // the comma; one at the end is followed by an empty field
  }
}

// The line rule is chosen once for the whole text: a single CR anywhere turns every LF into an
// ordinary byte.
TCsvRecordReader::TCsvRecordReader(std::string_view text, char separator)
    : text_(text),
      separator_(separator),
      lines_end_at_cr_(text.find('\r') != std::string_view::npos) {}

size_t TCsvRecordReader::LineEndAt(size_t pos) const {
  const char c = text_[pos];
  if (lines_end_at_cr_) {
    if (c != '\r') return 0;
    return pos + 1 < text_.size() && text_[pos + 1] == '\n' ? 2 : 1;
  }
  return c == '\n' ? 1 : 0;
}

bool TCsvRecordReader::Next(TCsvRecord& record, bool split) {
  const size_t n = text_.size();
  if (pos_ >= n) return false;
  const size_t start = pos_;
  int lineEnds = 0;
  size_t end = n;  // where the record's text ends
  size_t lineEnd = 0;
  bool inQuotes = false;
  bool atFieldStart = true;
  for (size_t i = start; i < n;) {
    const char c = text_[i];
    // Inside quotes a line end is counted but does not end the record; a doubled quote is skipped
    // as a pair so that it does not close the quote.
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < n && text_[i + 1] == '"') {
          i += 2;
          continue;
        }
        inQuotes = false;
      } else if (const size_t len = LineEndAt(i)) {
        ++lineEnds;
        i += len;
        continue;
      }
      ++i;
      continue;
    }
    if (const size_t len = LineEndAt(i)) {
      end = i;
      lineEnd = len;
      break;
    }
    if (c == separator_) {
      atFieldStart = true;
    } else if (atFieldStart && c == '"') {
      inQuotes = true;
      atFieldStart = false;
    } else if (!IsCsvBlank(c, separator_)) {
      atFieldStart = false;
    }
    ++i;
  }
  if (inQuotes) {
    // The quote never closes: the record is its first line only.
    lineEnds = 0;
    end = n;
    lineEnd = 0;
    for (size_t i = start; i < n; ++i) {
      if (const size_t len = LineEndAt(i)) {
        end = i;
        lineEnd = len;
        break;
      }
    }
  }
  record.Line = line_;
  record.Text = text_.substr(start, end - start);
  if (split) {
    SplitCsvFields(record.Text, record.Fields, separator_);
  } else {
    record.Fields.clear();
  }
  line_ += lineEnds + (lineEnd > 0 ? 1 : 0);
  // At the end of the text lineEnd is 0, so pos_ becomes the text's size and the next call returns
  // false.
  pos_ = end + lineEnd;
  return true;
}

const std::string& TCsvFields::FieldStr(int index) const {
  if (index < 0 || index >= Count()) return kNoField;
  return fields_[static_cast<size_t>(index)];
}

std::string TCsvFields::FieldText(int index) const { return UnescapeField(FieldStr(index)); }

int32_t TCsvFields::FieldInt(int index) const { return ParseLeadingInt(FieldStr(index)); }

int32_t TCsvFields::FieldSecondInt(int index) const {
  const std::string& field = FieldStr(index);
  size_t i = 0;
  while (i < field.size() && IsDigit(field[i])) ++i;
  while (i < field.size() && !IsDigit(field[i])) {
    // A lead byte and the byte after it are passed over as one character.
    i += IsLeadByte(static_cast<unsigned char>(field[i])) ? 2 : 1;
  }
  // A field with no second number, such as "12" or "12/", gives 0.
  if (i >= field.size()) return 0;
  return ParseLeadingInt(std::string_view(field).substr(i));
}

std::optional<DateSerial> TCsvFields::FieldExactDate(int index) const {
  return ParseExactDate(FieldStr(index));
}

}  // namespace hol
