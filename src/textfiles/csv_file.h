// The import files' line holder: one line split into fields, with typed access.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_serial.h"
#include "textfiles/text_line_reader.h"

namespace hol {

// The fields of the line last read from a comma-separated text file (raw: quotes removed,
// escapes kept). Field indices count from 0; out-of-range indices give empty texts and zeros.
class TCSVFile {
 public:
  // Reads the next line and replaces the fields by its items (no empty item for a trailing
  // comma); at the end of the file the fields are emptied and false is returned.
  bool ReadLine(TTextLineReader& reader);
  // Replaces the fields by the items of a line already read (code page 932).
  void SplitLine(std::string_view line);

  // Number of fields of the line last read.
  int Count() const { return static_cast<int>(fields_.size()); }

  // The fields of the line last read.
  const std::vector<std::string>& Fields() const { return fields_; }

  // The raw field; empty when out of range.
  const std::string& FieldStr(int index) const;

  // The raw field decoded by UnescapeField; empty when out of range.
  std::string FieldText(int index) const;

  // The leading integer of the field (ParseLeadingInt); 0 when out of range.
  int32_t FieldInt(int index) const;

  // The number after the field's leading digits and any non-digits ("3/15" gives 15); 0 when none.
  int32_t FieldSecondInt(int index) const;

  // ParseDate of the field; 0 when it holds no usable date. Throws EConvertError for a day the
  // month does not have.
  DateSerial FieldDate(int index) const;

  // ParseExactDate of the field: the date only when the field names a real date as written.
  std::optional<DateSerial> FieldExactDate(int index) const;

 private:
  std::vector<std::string> fields_;
};

}  // namespace hol
