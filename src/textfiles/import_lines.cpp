#include "textfiles/import_lines.h"

#include <algorithm>
#include <utility>

#include "common/text_bytes.h"
#include "common/utf8_text.h"
#include "textfiles/text_line_reader.h"

namespace hol {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The text a reader reads: up to the first 0x1A byte; after, the text behind that byte.
std::string_view BeforeEndMark(std::string_view bytes, std::string_view& after) {
  const size_t end = bytes.find('\x1A');
  if (end == std::string_view::npos) return bytes;
  after = bytes.substr(end + 1);
  return bytes.substr(0, end);
}

// The 1-based line a text's next byte stands on: its line ends counted by the line rule (CR, or
// LF in a text without any CR).
int LineAfter(std::string_view text) {
  const char line_end = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), line_end));
}

bool HasHighByte(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// Appends a code point as UTF-8.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// UTF-16 bytes (after the byte-order mark) as UTF-8; a unit that is no character becomes 0xFF.
std::string Utf8OfUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2 * 3 / 2 + 4);
  const auto unit = [&](size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back('\xFF');
    } else {
      AppendUtf8(u, out);
    }
  }
  if (i < bytes.size()) out.push_back('\xFF');
  return out;
}

// Windows-1252 bytes as UTF-8: Latin-1 but for 0x80-0x9F, whose undefined bytes become 0xFF.
std::string Utf8OfWindows1252(std::string_view bytes) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const char32_t u = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
    if (u == 0 && b != 0) {
      out.push_back('\xFF');
    } else {
      AppendUtf8(u, out);
    }
  }
  return out;
}

// True when a code page 932 text holds only characters of the code page: single bytes other
// than 0x80, 0xA0 and 0xFD-0xFF, and lead bytes with a second byte 0x40-0x7E or 0x80-0xFC.
bool IsCp932(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    if (!IsLeadByte(b) || i + 1 >= text.size()) return false;
    const auto second = static_cast<unsigned char>(text[++i]);
    if (second < 0x40 || second == 0x7F || second > 0xFC) return false;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

TFileEncoding DetectEncoding(std::string_view bytes) {
  if (StartsWith(bytes, kByteOrderMark)) return TFileEncoding::Utf8;
  if (StartsWith(bytes, kUtf16LeMark)) return TFileEncoding::Utf16Le;
  if (StartsWith(bytes, kUtf16BeMark)) return TFileEncoding::Utf16Be;
  std::string_view after;
  const std::string_view text = BeforeEndMark(bytes, after);
  return HasHighByte(text) && IsUtf8(text) ? TFileEncoding::Utf8 : TFileEncoding::Cp932;
}

TImportText::TImportText(std::string_view bytes, TFileEncoding encoding) {
  std::string_view after;
  switch (encoding) {
    case TFileEncoding::Cp932: text_ = BeforeEndMark(bytes, after); break;
    case TFileEncoding::Utf8:
      text_ = BeforeEndMark(bytes, after);
      if (StartsWith(text_, kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
      utf8_ = true;
      break;
    case TFileEncoding::Utf16Le:
    case TFileEncoding::Utf16Be: {
      const bool big = encoding == TFileEncoding::Utf16Be;
      std::string_view units = bytes;
      if (StartsWith(units, big ? kUtf16BeMark : kUtf16LeMark)) units.remove_prefix(2);
      converted_ = Utf8OfUtf16(units, big);
      text_ = BeforeEndMark(converted_, after);
      utf8_ = true;
      break;
    }
    case TFileEncoding::Windows1252:
      converted_ = Utf8OfWindows1252(BeforeEndMark(bytes, after));
      text_ = converted_;
      utf8_ = true;
      break;
  }
  lines_after_end_mark_ = hol::LinesAfterEndMark(after);
  if (lines_after_end_mark_ > 0) end_mark_line_ = LineAfter(text_);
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

std::optional<std::vector<TChangedField>> TakeColumnsInCp932(TImportRecord& record,
                                                             const std::vector<int>& columns) {
  std::vector<TChangedField> changed;
  if (!record.Utf8) return changed;
  std::vector<int> taken;  // each column once, those the record has
  for (const int c : columns) {
    if (c >= 0 && c < static_cast<int>(record.Fields.size()) &&
        std::find(taken.begin(), taken.end(), c) == taken.end())
      taken.push_back(c);
  }
  std::vector<std::string> texts;
  for (const int c : taken) {
    TCp932Nearest nearest = ConvertUtf8ToCp932Nearest(record.Fields[static_cast<size_t>(c)]);
    if (!nearest.Text) return std::nullopt;
    if (nearest.Changed) changed.push_back({c, record.Fields[static_cast<size_t>(c)]});
    texts.push_back(std::move(*nearest.Text));
  }
  for (size_t i = 0; i < taken.size(); ++i)
    record.Fields[static_cast<size_t>(taken[i])] = std::move(texts[i]);
  record.Utf8 = false;
  return changed;
}

std::optional<std::string> TImportRecordReader::WholeInCp932(const TImportText& text) {
  if (!text.Utf8()) return std::nullopt;
  TCp932Conversion converted = ConvertUtf8ToCp932(text.Text());
  return std::move(converted.Text);
}

// Converting the whole text at once spares a conversion a record; a text with a character that
// has no code page 932 form is converted record by record, so that only its records stay UTF-8.
TImportRecordReader::TImportRecordReader(const TImportText& text, char separator)
    : converted_(WholeInCp932(text)),
      utf8_(!converted_ && text.Utf8()),
      separator_(separator),
      records_(converted_ ? std::string_view(*converted_) : text.Text(), separator) {}

bool TImportRecordReader::Next(TImportRecord& out) {
  // A code page 932 record is split as it is; a UTF-8 one is converted as a whole first when it
  // can be (no second byte of code page 932 is a comma, a tab, a quote, a blank or a line end).
  if (!records_.Next(record_, !utf8_)) return false;
  out.Line = record_.Line;
  out.Utf8 = false;
  out.BadBytes = false;
  out.Fields.clear();
  out.Blank = record_.Text.find_first_not_of(" \t") == std::string_view::npos;
  if (out.Blank) return true;
  // The fields end at a 0x00 byte (SplitCsvFields): what follows it is not read, so the record
  // counts as one with bad bytes.
  out.BadBytes = BeforeZeroByte(record_.Text).size() != record_.Text.size();
  if (!utf8_) {
    // A text converted whole is code page 932 by its making; only a file's own bytes are checked.
    if (!converted_) out.BadBytes = out.BadBytes || !IsCp932(record_.Text);
    out.Fields.swap(record_.Fields);
    return true;
  }
  if (IsAscii(record_.Text)) {
    SplitCsvFields(record_.Text, out.Fields, separator_);
    return true;
  }
  TCp932Conversion converted = ConvertUtf8ToCp932(record_.Text);
  if (converted.Text) {
    SplitCsvFields(*converted.Text, out.Fields, separator_);
    return true;
  }
  out.Utf8 = true;
  out.BadBytes = out.BadBytes || !IsUtf8(record_.Text);
  SplitCsvFields(record_.Text, out.Fields, separator_);
  return true;
}

}  // namespace hol
