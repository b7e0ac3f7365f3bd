#include "textfiles/import_lines.h"

#include <algorithm>
#include <utility>

#include "common/safe_file.h"
#include "common/utf8_text.h"

namespace hol {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text a reader reads: up to the first 0x1A byte.
std::string_view BeforeEndMark(std::string_view bytes) {
  const size_t end = bytes.find('\x1A');
  return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

bool HasHighByte(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

TFileEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) return TFileEncoding::Utf8;
  const std::string_view text = BeforeEndMark(bytes);
  return HasHighByte(text) && IsUtf8(text) ? TFileEncoding::Utf8 : TFileEncoding::Cp932;
}

TImportLineReader::TImportLineReader(const std::string& path) { Open(ReadWholeFile(path)); }

TImportLineReader TImportLineReader::FromText(std::string bytes) {
  TImportLineReader reader;
  reader.Open(std::move(bytes));
  return reader;
}

void TImportLineReader::Open(std::string bytes) {
  encoding_ = DetectEncoding(bytes);
  if (encoding_ == TFileEncoding::Cp932) {
    cp932_ = TTextLineReader::FromText(std::move(bytes));
    return;
  }
  std::string_view text = BeforeEndMark(bytes);
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  utf8_.assign(text);
}

std::optional<TImportLine> TImportLineReader::NextLine() {
  if (encoding_ == TFileEncoding::Cp932) {
    const std::optional<std::string_view> line = cp932_.NextLine();
    if (!line) return std::nullopt;
    return TImportLine{cp932_.LineNumber(), std::string(*line), std::nullopt};
  }
  if (pos_ >= utf8_.size()) return std::nullopt;
  const size_t stop = std::min(utf8_.find_first_of("\r\n", pos_), utf8_.size());
  const std::string_view line = std::string_view(utf8_).substr(pos_, stop - pos_);
  pos_ = stop;
  if (pos_ < utf8_.size()) {
    if (utf8_[pos_] == '\r' && pos_ + 1 < utf8_.size() && utf8_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  TImportLine result;
  result.Number = ++line_number_;
  TCp932Conversion converted = ConvertUtf8ToCp932(line);
  if (converted.Text) {
    result.Text = std::move(*converted.Text);
  } else {
    result.Failure = std::move(converted.Failure);
  }
  return result;
}

}  // namespace hol
