#include "textfiles/import_lines.h"

#include <algorithm>
#include <utility>

#include "common/safe_file.h"
#include "common/text_bytes.h"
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

std::string_view ImportText(std::string_view bytes, TFileEncoding encoding) {
  std::string_view text = BeforeEndMark(bytes);
  if (encoding == TFileEncoding::Utf8 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return text;
}

std::string CleanImportedText(std::string_view text, TImportedText what) {
  const std::string_view lineBreak = what == TImportedText::Name ? " " : "\r\n";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(b)) {
      const auto second = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
      if ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFC)) {
        out.append(text.substr(i, 2));
        ++i;
      }  // otherwise the lead byte goes and the byte after it is looked at on its own
    } else if (b == '\r' || b == '\n') {
      if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.append(lineBreak);
    } else if (b == '\t') {
      out.push_back(what == TImportedText::Name ? ' ' : '\t');
    } else if (b != 0x00 && !IsStrayControlByte(b)) {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

std::optional<std::string> TImportRecordReader::WholeInCp932(std::string_view text,
                                                             TFileEncoding encoding) {
  if (encoding != TFileEncoding::Utf8) return std::nullopt;
  TCp932Conversion converted = ConvertUtf8ToCp932(text);
  return std::move(converted.Text);
}

// Converting the whole text at once spares a conversion a record; a text with a character that
// has no code page 932 form is converted record by record, so that only its records are lost.
TImportRecordReader::TImportRecordReader(std::string_view text, TFileEncoding encoding)
    : converted_(WholeInCp932(text, encoding)),
      encoding_(converted_ ? TFileEncoding::Cp932 : encoding),
      records_(converted_ ? std::string_view(*converted_) : text) {}

bool TImportRecordReader::Next(TImportRecord& out) {
  // A code page 932 record is split as it is; a UTF-8 one is converted as a whole first (no
  // second byte of code page 932 is a comma, a quote, a blank or a line end).
  const bool cp932 = encoding_ == TFileEncoding::Cp932;
  if (!records_.Next(record_, cp932)) return false;
  out.Line = record_.Line;
  out.Failure.reset();
  out.Fields.clear();
  out.Blank = record_.Text.find_first_not_of(" \t") == std::string_view::npos;
  if (out.Blank) return true;
  if (cp932) {
    out.Fields.swap(record_.Fields);
    return true;
  }
  const bool ascii = std::all_of(record_.Text.begin(), record_.Text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    SplitCsvFields(record_.Text, out.Fields);
    return true;
  }
  TCp932Conversion converted = ConvertUtf8ToCp932(record_.Text);
  if (!converted.Text) {
    out.Failure = std::move(converted.Failure);
    return true;
  }
  SplitCsvFields(*converted.Text, out.Fields);
  return true;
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
