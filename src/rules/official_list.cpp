#include "rules/official_list.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "common/cp932.h"
#include "common/safe_file.h"
#include "textfiles/import_lines.h"

namespace hol {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// True when the bytes are well-formed UTF-8 holding at least one character beyond ASCII.
bool IsUtf8BeyondAscii(std::string_view bytes) {
  bool beyond = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    size_t len = 1;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
    } else {
      return false;
    }
    if (i + len > bytes.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    beyond = true;
    i += len;
  }
  return beyond;
}

// The text without ASCII blanks around it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A field without blanks and without the double quotes a spreadsheet may put around it.
std::string_view FieldText(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = TrimBlanks(text.substr(1, text.size() - 2));
  }
  return text;
}

// Reads the digits at pos; nothing when there are none or more than max_digits.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t max_digits) {
  const size_t start = pos;
  int value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (pos - start == max_digits) return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return value;
}

// The parts of a date written Y/M/D (or Y-M-D); nothing when the text is not written as one.
std::optional<YMD> ReadDateParts(std::string_view text) {
  size_t pos = 0;
  YMD ymd;
  const std::optional<int> year = ReadNumber(text, pos, 4);
  if (!year || pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return std::nullopt;
  const char separator = text[pos++];
  const std::optional<int> month = ReadNumber(text, pos, 2);
  if (!month || pos >= text.size() || text[pos] != separator) return std::nullopt;
  ++pos;
  const std::optional<int> day = ReadNumber(text, pos, 2);
  if (!day || pos != text.size()) return std::nullopt;
  return YMD{*year, *month, *day};
}

// The lines of a text, ended by CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void AddFault(TOfficialList& list, int line, TOfficialLineProblem problem, std::string_view text,
              int earlier_line = 0) {
  ++list.FaultCount;
  if (list.Faults.size() < static_cast<size_t>(TOfficialList::kMaxFaults)) {
    list.Faults.push_back({line, problem, std::string(text), earlier_line});
  }
}

}  // namespace

TOfficialList ReadOfficialList(std::string_view bytes) {
  TOfficialList list;
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bytes.remove_prefix(kUtf8Bom.size());
    list.Utf8 = true;
  } else {
    // The published list is code page 932; a copy saved again may be UTF-8. Japanese text in
    // code page 932 is almost never well-formed UTF-8, so the bytes tell which one it is.
    list.Utf8 = IsUtf8BeyondAscii(bytes);
  }
  const std::vector<std::string_view> lines = SplitLines(bytes);
  std::unordered_map<DateSerial, int> date_lines;  // the line each date was read from
  bool seen_first = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line_no = static_cast<int>(i) + 1;
    const std::string_view line = TrimBlanks(lines[i]);
    if (line.empty()) continue;
    const bool first = !seen_first;
    seen_first = true;
    const size_t comma = line.find(',');
    const std::optional<YMD> ymd = comma == std::string_view::npos
                                       ? std::nullopt
                                       : ReadDateParts(FieldText(line.substr(0, comma)));
    if (!ymd) {
      if (first) continue;  // the header line
      AddFault(list, line_no, TOfficialLineProblem::NotDateAndName, line);
      continue;
    }
    // The name is the second field; a spreadsheet may add empty fields after it.
    std::string_view rest = line.substr(comma + 1);
    const size_t next = rest.find(',');
    const std::string_view name = FieldText(rest.substr(0, next));
    if (next != std::string_view::npos &&
        rest.substr(next).find_first_not_of(", \t\"") != std::string_view::npos) {
      AddFault(list, line_no, TOfficialLineProblem::NotDateAndName, line);
      continue;
    }
    if (name.empty()) {
      AddFault(list, line_no, TOfficialLineProblem::NoName, line);
      continue;
    }
    const std::optional<DateSerial> date = TryEncodeDate(ymd->year, ymd->month, ymd->day);
    if (!date) {
      AddFault(list, line_no, TOfficialLineProblem::NoSuchDate, line);
      continue;
    }
    std::string cp932_name;
    if (list.Utf8) {
      try {
        cp932_name = Utf8ToCp932(name);
      } catch (const std::invalid_argument&) {
        AddFault(list, line_no, TOfficialLineProblem::NotCp932, line);
        continue;
      }
    } else {
      cp932_name.assign(name);
    }
    // Cleaned as every import cleans: the rules made for missing days carry the name.
    cp932_name = CleanImportedText(cp932_name, TImportedText::Name);
    if (cp932_name.find_first_not_of(' ') == std::string::npos) {
      AddFault(list, line_no, TOfficialLineProblem::NoName, line);
      continue;
    }
    // A date named twice is a fault of the list, whatever the names: which of the two holds?
    if (const auto [at, fresh] = date_lines.emplace(*date, line_no); !fresh) {
      AddFault(list, line_no, TOfficialLineProblem::SameDate, line, at->second);
      continue;
    }
    list.Days.push_back({*date, std::move(cp932_name), line_no});
  }
  if (list.Days.empty() && list.FaultCount == 0) {
    AddFault(list, 0, TOfficialLineProblem::NoDays, {});
  }
  std::sort(list.Days.begin(), list.Days.end(),
            [](const TOfficialDay& a, const TOfficialDay& b) { return a.Date < b.Date; });
  if (!list.Days.empty()) {
    list.FirstYear = DecodeDate(list.Days.front().Date).year;
    list.LastYear = DecodeDate(list.Days.back().Date).year;
  }
  return list;
}

TOfficialList ReadOfficialListFile(const std::string& path) {
  return ReadOfficialList(ReadWholeFile(path));
}

}  // namespace hol
