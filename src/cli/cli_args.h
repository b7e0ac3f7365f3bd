// The words of holidef's command line: options, dates, year-months and kind lists.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_serial.h"

namespace hol {

// A wrong argument; the program prints the message on one line and exits with status 2.
class TUsageError : public std::runtime_error {
 public:
  explicit TUsageError(const std::string& message) : std::runtime_error(message) {}
};

// The words after a command, sorted into positional words and options.
struct TCommandLine {
  std::vector<std::string> Positional;         // in their order
  std::map<std::string, std::string> Options;  // "--name" -> value ("" for a switch)
  bool Help = false;                           // --help or -h was given

  // True when the option was given.
  bool Has(const std::string& name) const { return Options.count(name) != 0; }
};

// Sorts words into positionals and options. valueOptions take a value ("--x V" or "--x=V"),
// switches take none; "--" ends the options. Throws TUsageError for unknown or repeated options
// and for a missing value.
TCommandLine SplitCommandLine(const std::vector<std::string>& words,
                              const std::set<std::string>& valueOptions,
                              const std::set<std::string>& switches = {});

// Reads a date argument; throws TUsageError naming it when it is not a real YYYY-MM-DD date.
DateSerial RequireIsoDate(const std::string& text);

// Reads a year-month written YYYY-MM; nothing when it is malformed.
std::optional<TYearMonth> ParseIsoYearMonth(std::string_view text);

// Reads a kind list such as "0,1,5" as a mask (bit k = kind k); nothing for anything else.
std::optional<uint8_t> ParseKindList(std::string_view text);

// Reads one kind 0..7; nothing for anything else.
std::optional<int> ParseKind(std::string_view text);

}  // namespace hol
