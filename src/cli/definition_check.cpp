#include "cli/definition_check.h"

#include <map>
#include <string_view>
#include <tuple>

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "common/text_bytes.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"
#include "rules/number_text.h"
#include "textfiles/field_codec.h"
#include "textfiles/text_line_reader.h"

namespace hol {
namespace {

constexpr const char* kFieldNames[9] = {"Attr",   "MonthSpec", "DaySpec", "Weekdays", "StartYM",
                                        "EndYM",  "YearSpec",  "name",    "comment"};

// A field's text for a message: UTF-8, control bytes shown as \xNN, long texts cut.
std::string Quote(std::string_view cp932) {
  constexpr size_t kMax = 40;
  // Cut between characters: a two-byte character that would straddle the limit goes whole.
  size_t keep = 0;
  while (keep < cp932.size()) {
    const size_t next = keep + (IsLeadByte(static_cast<unsigned char>(cp932[keep])) ? 2 : 1);
    if (next > kMax) break;
    keep = next;
  }
  const bool cut = keep < cp932.size();
  std::string text = Cp932ToUtf8(cp932.substr(0, keep));
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out += cut ? "...\"" : "\"";
  return out;
}

std::string FieldLabel(int index) {
  return "field " + std::to_string(index + 1) + " (" + kFieldNames[index] + ")";
}

// The value of a digit in a base, or -1.
int DigitValue(char c, int base) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  const size_t pos = kDigits.find(c);
  if (pos == std::string_view::npos || static_cast<int>(pos) >= base) return -1;
  return static_cast<int>(pos);
}

// Checks one number field the way ParseNumber reads it; adds the findings and returns the value.
uint32_t CheckNumber(const std::string& field, int index, uint32_t widthMask,
                     std::vector<std::string>& reasons) {
  const uint32_t value = ParseNumber(field);
  int base = 10;
  size_t pos = 0;
  if (!field.empty()) {
    if (field[0] == '$') base = 16;
    if (field[0] == '%') base = 2;
    if (field[0] == '&') base = 8;
    if (base != 10) pos = 1;
  }
  const size_t firstDigit = pos;
  uint64_t exact = 0;
  bool wrapped = false;
  for (; pos < field.size(); ++pos) {
    const int digit = DigitValue(field[pos], base);
    if (digit < 0) break;
    exact = exact * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (exact > 0xFFFFFFFFull) {
      wrapped = true;
      exact &= 0xFFFFFFFFull;
    }
  }
  const std::string label = FieldLabel(index);
  if (field.empty()) {
    reasons.push_back(label + " is empty; read as 0");
    return value;
  }
  if (pos == firstDigit) {
    reasons.push_back(label + " " + Quote(field) + " has no digits; read as 0");
    return value;
  }
  if (pos < field.size()) {
    reasons.push_back(label + " " + Quote(field) + " has characters after its digits; read as " +
                      NumberText(value, base));
  }
  if (wrapped) {
    reasons.push_back(label + " " + Quote(field) + " does not fit in 32 bits; read as " +
                      NumberText(value, base));
  } else if ((value & ~widthMask) != 0) {
    const int bits = widthMask == 0xFFFF ? 16 : 8;
    reasons.push_back(label + " " + Quote(field) + " does not fit in " + std::to_string(bits) +
                      " bits; read as " + NumberText(value & widthMask, base));
  }
  return value & widthMask;
}

// Reports escapes of a text field that UnescapeField reads otherwise than the writer meant.
void CheckEscapes(const std::string& field, int index, std::vector<std::string>& reasons) {
  for (size_t i = 0; i < field.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    if (IsLeadByte(c)) {
      ++i;
      continue;
    }
    if (c != '\\') continue;
    if (i + 1 >= field.size()) {
      reasons.push_back(FieldLabel(index) + " ends in a lone backslash, which is dropped");
      return;
    }
    const char next = field[i + 1];
    if (next == 'c' || next == 'q' || next == 's' || next == 't' || next == 'n' || next == '\\') {
      ++i;
      continue;
    }
    reasons.push_back(FieldLabel(index) + " has a backslash before " +
                      Quote(field.substr(i + 1, IsLeadByte(static_cast<unsigned char>(next)) ? 2 : 1)) +
                      ", which is dropped");
    return;  // one such report per field is enough
  }
}

// Reports a day-mode index that has no entry in its name table.
void CheckTableIndexes(THolidayData& rec, std::vector<std::string>& reasons) {
  THolidayOp op(&rec);
  if (!op.GetFlag(flDayMode)) return;
  const uint32_t mode = op.GetField(rfDayMode);
  const uint32_t sub = op.GetField(rfSubType);
  const auto above = [](const char* what, uint32_t index, int count) {
    return std::string(what) + " index " + std::to_string(index) + " is above " + std::to_string(count - 1);
  };
  if (mode == dmSolarTerm && op.GetField(rfNumber) >= kTermCount) {
    reasons.push_back(above("solar-term", op.GetField(rfNumber), kTermCount));
  }
  if (mode == dmPeriod && sub == ptBranch && op.GetField(rfNumber) >= kBranchCount) {
    reasons.push_back(above("branch", op.GetField(rfNumber), kBranchCount));
  }
  if ((mode == dmBranch || (mode == dmDoyo && sub == dyBranch)) && op.GetField(rfBranch) >= kBranchCount) {
    reasons.push_back(above("branch", op.GetField(rfBranch), kBranchCount));
  }
}

// Where the split ends a field otherwise than at a comma: a blank or control byte inside an
// unquoted field, or more text right after a closing quote. The fields after it move up by one.
struct TFieldBreak {
  size_t Field = 0;   // 1-based field that ends there
  size_t Offset = 0;  // offset in the line of the blank, or of the closing quote
  bool AtQuote = false;
};

// Walks the line with the comma-text rule and returns the first field break, if any.
bool FindFieldBreak(std::string_view line, TFieldBreak& found) {
  line = line.substr(0, line.find('\0'));  // the split reads nothing after a zero byte
  const size_t n = line.size();
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < n && static_cast<unsigned char>(line[i]) <= 0x20) ++i;
  };
  skipBlanks();
  size_t field = 0;
  while (i < n) {
    const bool quoted = line[i] == '"';
    if (quoted) {
      ++i;
      while (i < n) {
        if (line[i] == '"') {
          if (i + 1 < n && line[i + 1] == '"') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        i += IsLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
      }
    } else {
      while (i < n) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        if (IsLeadByte(b)) {
          i += 2;
        } else if (b <= 0x20 || b == ',') {
          break;
        } else {
          ++i;
        }
      }
    }
    if (i > n) i = n;  // a lead byte at the very end
    ++field;
    const size_t end = i;
    skipBlanks();
    if (i < n && line[i] == ',') {
      ++i;
      skipBlanks();
    } else if (i < n) {
      found.Field = field;
      found.AtQuote = quoted && end == i;
      found.Offset = found.AtQuote ? end - 1 : end;
      return true;
    }
  }
  return false;
}

// 1-based number of the line in which byte pos lies, by the line rule (CR, or CR LF, ends a line).
int LineOfByte(const std::string& text, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos; ++i) {
    if (text[i] == '\r') {
      if (i + 1 < pos && text[i + 1] == '\n') ++i;
      ++line;
    }
  }
  return line;
}

}  // namespace

std::vector<TCheckFinding> CheckDefinitionText(const std::string& text) {
  std::vector<TCheckFinding> findings;
  std::map<std::tuple<uint32_t, uint32_t, std::string>, int> seen;  // (kind, start, name) -> line
  TTextLineReader reader = TTextLineReader::FromText(text);
  while (const std::optional<std::string_view> next = reader.NextLine()) {
    const std::string_view raw = *next;
    const int lineNo = reader.LineNumber();
    size_t start = 0;
    while (start < raw.size() && static_cast<unsigned char>(raw[start]) <= 32) ++start;
    const std::string_view line = raw.substr(start);
    if (line.empty() || line[0] == ';') continue;

    std::vector<std::string> reasons;
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) {
      reasons.push_back("a 0x00 byte at column " + std::to_string(start + nul + 1) +
                        " ends the line; the rest is not read");
    }
    TFieldBreak fieldBreak;
    if (FindFieldBreak(line, fieldBreak) && fieldBreak.Field <= 9) {
      reasons.push_back(FieldLabel(static_cast<int>(fieldBreak.Field - 1)) + " ends at " +
                        (fieldBreak.AtQuote ? "a closing quote" : "a blank or control byte") +
                        " (column " + std::to_string(start + fieldBreak.Offset + 1) +
                        "), not a comma; the fields after it move up");
    }
    std::string withComma(line);
    withComma.push_back(',');
    const std::vector<std::string> fields = SplitCommaText(withComma);
    if (fields.size() < 9) {
      reasons.push_back("too few fields (" + std::to_string(fields.size()) +
                        " of 9); the line is skipped");
      for (auto& r : reasons) findings.push_back({lineNo, std::move(r)});
      continue;
    }
    size_t ignored = 0;
    size_t firstIgnored = 0;
    for (size_t i = 9; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      if (ignored++ == 0) firstIgnored = i;
    }
    if (ignored > 0) {
      reasons.push_back(std::to_string(ignored) +
                        " field(s) after the ninth are ignored, starting with " +
                        Quote(fields[firstIgnored]));
    }
    THolidayData rec;
    rec.Attr = CheckNumber(fields[0], 0, 0xFFFFFFFFu, reasons);
    rec.MonthSpec = static_cast<uint16_t>(CheckNumber(fields[1], 1, 0xFFFFu, reasons));
    rec.DaySpec = CheckNumber(fields[2], 2, 0xFFFFFFFFu, reasons);
    rec.Weekdays = static_cast<uint8_t>(CheckNumber(fields[3], 3, 0xFFu, reasons));
    rec.StartYM = CheckNumber(fields[4], 4, 0xFFFFFFFFu, reasons);
    rec.EndYM = CheckNumber(fields[5], 5, 0xFFFFFFFFu, reasons);
    rec.YearSpec = CheckNumber(fields[6], 6, 0xFFFFFFFFu, reasons);
    CheckEscapes(fields[7], 7, reasons);
    CheckEscapes(fields[8], 8, reasons);
    rec.Name = UnescapeField(fields[7]);
    rec.Comment = UnescapeField(fields[8]);
    CheckTableIndexes(rec, reasons);

    THolidayOp op(&rec);
    auto key = std::make_tuple(op.GetField(rfKind), rec.StartYM, rec.Name);
    auto [it, added] = seen.try_emplace(std::move(key), lineNo);
    if (!added) {
      reasons.push_back("replaces line " + std::to_string(it->second) +
                        " (same kind, start and name " + Quote(rec.Name) + ")");
      it->second = lineNo;
    }
    for (auto& r : reasons) findings.push_back({lineNo, std::move(r)});
  }
  const size_t eof = text.find('\x1A');
  if (eof != std::string::npos) {
    size_t rest = 0;
    for (size_t i = eof + 1; i < text.size(); ++i) {
      if (static_cast<unsigned char>(text[i]) > 32 && text[i] != '\x1A') ++rest;
    }
    if (rest > 0) {
      findings.push_back({LineOfByte(text, eof),
                          "a 0x1A byte ends the file here; the text after it is not read"});
    }
  }
  return findings;
}

}  // namespace hol
