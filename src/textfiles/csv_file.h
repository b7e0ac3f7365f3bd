// The import files' CSV reader: records split into fields at commas (quoted fields may hold
// commas, doubled quotes and line breaks), and a record's fields with typed access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/date_serial.h"

namespace hol {

// Splits one record into its fields at commas only (or at tabs, when separator is a tab). A
// field that starts with a double quote (after blanks) is quoted: it runs to the next lone
// double quote, "" inside it stands for one, and commas, blanks and line breaks inside it are
// kept; text after its closing quote up to the next comma is kept as written. ASCII blanks
// (space, and tab unless it separates) around an unquoted field and around a quoted one are
// trimmed; blanks inside a field are kept. A comma that ends the record is followed by an empty
// field. An empty record gives no fields; nothing after a 0x00 byte counts. Works on code page
// 932 and UTF-8 alike (neither has a second byte that is a comma, a tab, a quote, a blank or a
// line end).
void SplitCsvFields(std::string_view record, std::vector<std::string>& fields,
                    char separator = ',');

// One record of a CSV text.
struct TCsvRecord {
  int Line = 0;                     // 1-based line of the text the record starts on
  std::string_view Text;            // the record as written, without its line end
  std::vector<std::string> Fields;  // its fields (SplitCsvFields)
};

// Reads the records of a CSV text by the program's line rule (a line ends at CR, optionally
// followed by LF; a text without CR ends its lines at LF). A quoted field may run over line
// ends; one whose closing quote never comes takes its quote as written and ends at its line.
// The text must outlive the reader; cut it at the end mark 0x1A before.
class TCsvRecordReader {
 public:
  // separator: ',' or a tab, as SplitCsvFields splits.
  explicit TCsvRecordReader(std::string_view text, char separator = ',');
  // The next record (with split false, its fields are left empty); false at the end of the text.
  bool Next(TCsvRecord& record, bool split = true);

 private:
  // The length of the line end at pos (0 when none is there).
  size_t LineEndAt(size_t pos) const;

  std::string_view text_;
  char separator_;
  size_t pos_ = 0;
  int line_ = 1;
  bool lines_end_at_cr_ = false;  // lines end at CR (LF is an ordinary byte)
};

// The fields of one record of a comma-separated text (quotes removed, escapes kept), as the
// imports read them. Field indices count from 0; out-of-range indices give empty texts and zeros.
class TCsvFields {
 public:
  // Replaces the fields by fields already split (SplitCsvFields).
  void SetFields(std::vector<std::string> fields) { fields_ = std::move(fields); }
  // Exchanges the fields with fields: a reader that splits record after record into one vector
  // keeps its room.
  void SwapFields(std::vector<std::string>& fields) { fields_.swap(fields); }

  // Number of fields.
  int Count() const { return static_cast<int>(fields_.size()); }

  // The fields.
  const std::vector<std::string>& Fields() const { return fields_; }

  // The raw field; empty when out of range.
  const std::string& FieldStr(int index) const;

  // The raw field decoded by UnescapeField; empty when out of range.
  std::string FieldText(int index) const;

  // The leading integer of the field (ParseLeadingInt); 0 when out of range.
  int32_t FieldInt(int index) const;

  // The number after the field's leading digits and any non-digits ("3/15" gives 15); 0 when none.
  int32_t FieldSecondInt(int index) const;

  // ParseExactDate of the field: the date only when the field names a real date as written.
  std::optional<DateSerial> FieldExactDate(int index) const;

 private:
  std::vector<std::string> fields_;
};

}  // namespace hol
