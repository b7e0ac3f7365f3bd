/*
 * Sorts holidef's argument words into positional words and named options, and parses the date,
 * year-month and kind-list arguments the commands take. SplitCommandLine checks each option
 * against the caller's sets of value options and switches, and throws TUsageError for any it
 * cannot place, for a missing value and for a repeat. The Parse functions return nothing for
 * malformed text, while RequireIsoDate turns that case into a TUsageError naming the word.
 */
#include "cli/cli_args.h"

#include "common/text_bytes.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// A run of exactly n decimal digits as a number; nothing otherwise.
std::optional<int> ReadDigits(std::string_view text, size_t n) {
  // The length is checked first, so "5" fails where two digits are wanted. Leading zeros count, so
  // "05" gives 5.
  if (text.size() != n) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

TCommandLine SplitCommandLine(const std::vector<std::string>& words,
                              const std::set<std::string>& valueOptions,
                              const std::set<std::string>& switches) {
  TCommandLine line;
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-", any word not starting with '-', and every word after "--" are positional.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      line.Positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // Help is matched before the option sets are consulted, so it needs no entry in either.
    if (word == "--help" || word == "-h") {
      line.Help = true;
      continue;
    }
    std::string name = word;
    std::string value;
    bool hasValue = false;
    const size_t eq = word.find('=');
    // Only words starting with "--" are split at '='. "-x=V" stays whole and is looked up as
    // written.
    if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
      hasValue = true;
    }
    if (valueOptions.count(name) != 0) {
      if (!hasValue) {
        if (i + 1 >= words.size()) throw TUsageError("option " + name + " needs a value");
        // The next word is taken as the value even when it starts with '-', so "--from --to" gives
        // --from the value "--to".
        value = words[++i];
      }
    } else if (switches.count(name) != 0) {
      if (hasValue) throw TUsageError("option " + name + " takes no value");
    } else {
      throw TUsageError("unknown option " + name);
    }
    // emplace fails for a name already stored, so a repeated option is an error even with the same
    // value. Switches are stored with an empty value.
    if (!line.Options.emplace(name, value).second) {
      throw TUsageError("option " + name + " given twice");
    }
  }
  return line;
}

DateSerial RequireIsoDate(const std::string& text) {
  const std::optional<DateSerial> date = ParseIsoDate(text);
  if (!date) throw TUsageError("not a date (YYYY-MM-DD): " + text);
  return *date;
}

std::optional<TYearMonth> ParseIsoYearMonth(std::string_view text) {
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  const std::optional<int> year = ReadDigits(text.substr(0, 4), 4);
  const std::optional<int> month = ReadDigits(text.substr(5, 2), 2);
  // Year 0000 and months outside 1 to 12 are rejected: "2024-13" gives nothing, and "2024-05"
  // gives year 2024, month 5.
  if (!year || !month || *year < 1 || *month < 1 || *month > 12) return std::nullopt;
  return TYearMonth{*year, *month};
}

std::optional<int> ParseKind(std::string_view text) {
  // The text must be exactly one digit below kKindCount, so "8" or "01" gives nothing.
  if (text.size() != 1 || !IsDigit(text[0]) || text[0] - '0' >= kKindCount) return std::nullopt;
  return text[0] - '0';
}

std::optional<uint8_t> ParseKindList(std::string_view text) {
  uint8_t result = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // An empty item, as in "0,,1", a trailing comma or empty text, fails ParseKind, and then the
    // whole list fails.
    const std::optional<int> kind = ParseKind(item);
    if (!kind) return std::nullopt;
    // Trace "0,1,5": bits 0, 1 and 5 are set, giving 35. A repeated kind sets the same bit again.
    result = static_cast<uint8_t>(result | (1u << *kind));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return result;
}

}  // namespace hol
