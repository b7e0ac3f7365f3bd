#include "textfiles/import_lines.h"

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
    lines_ = TTextLineReader::FromText(std::move(bytes));
    return;
  }
  // The same line rule as a code page 932 file: CR, CR LF, or LF in a file without CR.
  std::string_view text = BeforeEndMark(bytes);
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  lines_ = TTextLineReader::FromText(std::string(text));
}

std::optional<TImportLine> TImportLineReader::NextLine() {
  const std::optional<std::string_view> line = lines_.NextLine();
  if (!line) return std::nullopt;
  TImportLine result;
  result.Number = lines_.LineNumber();
  if (encoding_ == TFileEncoding::Cp932) {
    result.Text = std::string(*line);
    return result;
  }
  TCp932Conversion converted = ConvertUtf8ToCp932(*line);
  if (converted.Text) {
    result.Text = std::move(*converted.Text);
  } else {
    result.Failure = std::move(converted.Failure);
  }
  return result;
}

}  // namespace hol
