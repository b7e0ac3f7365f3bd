#include "cli/cli_args.h"

namespace hol {
namespace {

// A run of exactly n decimal digits as a number; false otherwise.
bool ReadDigits(std::string_view text, size_t n, int& value) {
  if (text.size() != n) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

TCommandLine SplitCommandLine(const std::vector<std::string>& words,
                              const std::set<std::string>& valueOptions,
                              const std::set<std::string>& switches) {
  TCommandLine line;
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      line.Positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (word == "--help" || word == "-h") {
      line.Help = true;
      continue;
    }
    std::string name = word;
    std::string value;
    bool hasValue = false;
    const size_t eq = word.find('=');
    if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
      hasValue = true;
    }
    if (valueOptions.count(name) != 0) {
      if (!hasValue) {
        if (i + 1 >= words.size()) throw TUsageError("option " + name + " needs a value");
        value = words[++i];
      }
    } else if (switches.count(name) != 0) {
      if (hasValue) throw TUsageError("option " + name + " takes no value");
    } else {
      throw TUsageError("unknown option " + name);
    }
    if (!line.Options.emplace(name, value).second) {
      throw TUsageError("option " + name + " given twice");
    }
  }
  return line;
}

bool ParseIsoDate(std::string_view text, DateSerial& out) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!ReadDigits(text.substr(0, 4), 4, year) || !ReadDigits(text.substr(5, 2), 2, month) ||
      !ReadDigits(text.substr(8, 2), 2, day)) {
    return false;
  }
  return TryEncodeDate(year, month, day, out);
}

DateSerial RequireIsoDate(const std::string& text) {
  DateSerial date = 0;
  if (!ParseIsoDate(text, date)) throw TUsageError("not a date (YYYY-MM-DD): " + text);
  return date;
}

bool ParseIsoYearMonth(std::string_view text, int& year, int& month) {
  int y = 0;
  int m = 0;
  if (text.size() != 7 || text[4] != '-') return false;
  if (!ReadDigits(text.substr(0, 4), 4, y) || !ReadDigits(text.substr(5, 2), 2, m)) return false;
  if (y < 1 || m < 1 || m > 12) return false;
  year = y;
  month = m;
  return true;
}

bool ParseKind(std::string_view text, int& kind) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '7') return false;
  kind = text[0] - '0';
  return true;
}

bool ParseKindList(std::string_view text, uint8_t& mask) {
  uint8_t result = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view item =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int kind = 0;
    if (!ParseKind(item, kind)) return false;
    result = static_cast<uint8_t>(result | (1u << kind));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  mask = result;
  return true;
}

std::string IsoDateText(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  char buf[16];
  buf[0] = static_cast<char>('0' + ymd.year / 1000 % 10);
  buf[1] = static_cast<char>('0' + ymd.year / 100 % 10);
  buf[2] = static_cast<char>('0' + ymd.year / 10 % 10);
  buf[3] = static_cast<char>('0' + ymd.year % 10);
  buf[4] = '-';
  buf[5] = static_cast<char>('0' + ymd.month / 10);
  buf[6] = static_cast<char>('0' + ymd.month % 10);
  buf[7] = '-';
  buf[8] = static_cast<char>('0' + ymd.day / 10);
  buf[9] = static_cast<char>('0' + ymd.day % 10);
  return std::string(buf, 10);
}

}  // namespace hol
