#include "textfiles/csv_file.h"

#include "common/text_bytes.h"
#include "textfiles/date_parse.h"
#include "textfiles/field_codec.h"

namespace hol {
namespace {

const std::string kNoField;

}  // namespace

bool TCSVFile::ReadLine(TTextLineReader& reader) {
  const std::optional<std::string_view> line = reader.NextLine();
  SplitCommaText(line.value_or(std::string_view()), fields_);
  return line.has_value();
}

void TCSVFile::SplitLine(std::string_view line) { SplitCommaText(line, fields_); }

const std::string& TCSVFile::FieldStr(int index) const {
  if (index < 0 || index >= Count()) return kNoField;
  return fields_[static_cast<size_t>(index)];
}

std::string TCSVFile::FieldText(int index) const { return UnescapeField(FieldStr(index)); }

int32_t TCSVFile::FieldInt(int index) const { return ParseLeadingInt(FieldStr(index)); }

int32_t TCSVFile::FieldSecondInt(int index) const {
  const std::string& field = FieldStr(index);
  size_t i = 0;
  while (i < field.size() && IsDigit(field[i])) ++i;
  while (i < field.size() && !IsDigit(field[i])) {
    i += IsLeadByte(static_cast<unsigned char>(field[i])) ? 2 : 1;
  }
  if (i >= field.size()) return 0;
  return ParseLeadingInt(std::string_view(field).substr(i));
}

DateSerial TCSVFile::FieldDate(int index) const { return ParseDate(FieldStr(index)); }

std::optional<DateSerial> TCSVFile::FieldExactDate(int index) const {
  return ParseExactDate(FieldStr(index));
}

}  // namespace hol
