// The government's published list of national holidays and days off: a header line
// "国民の祝日・休日月日,国民の祝日・休日名称", then one "YYYY/M/D,name" line per day off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/date_serial.h"

namespace hol {

// One day off of the list.
struct TOfficialDay {
  DateSerial Date = 0;
  std::string Name;  // code page 932 ("休日" for substitute and citizens' holidays)
  int Line = 0;      // the 1-based line it was read from
};

// Why a line of the list could not be read.
enum class TOfficialLineProblem {
  NotDateAndName,  // the line is not a date, a comma and a name
  NoSuchDate,      // the date is written as one but does not exist (2024/2/30)
  NoName,          // the name is empty
  NotCp932,        // the name of a UTF-8 list holds a character code page 932 cannot hold
  SameDate,        // the date of an earlier line again (EarlierLine): the list names a day twice
  NoDays,          // the list holds no day at all (Line is 0)
};

// A line of the list that could not be read.
struct TOfficialLineFault {
  int Line = 0;  // 1-based; 0 for the list as a whole
  TOfficialLineProblem Problem = TOfficialLineProblem::NotDateAndName;
  std::string Text;     // the line as it stands in the file (its encoding: TOfficialList::Utf8)
  int EarlierLine = 0;  // SameDate: the line that names the date first
};

// The list as read.
struct TOfficialList {
  std::vector<TOfficialDay> Days;  // ascending by date, each date once (the first line naming it)
  int FirstYear = 0;               // the years the list covers
  int LastYear = 0;
  bool Utf8 = false;  // the file was a UTF-8 copy (names are converted to code page 932)
  std::vector<TOfficialLineFault> Faults;  // the first kMaxFaults faulty lines
  int FaultCount = 0;                      // every faulty line

  static constexpr int kMaxFaults = 20;
  // True when every line was read: the list can be compared.
  bool Readable() const { return FaultCount == 0; }
};

// Reads the bytes of a list: code page 932 (the published form) or a UTF-8 copy (with or
// without a byte-order mark); CR LF, LF or CR line ends; blank lines and a first line that is
// not a date (the header) are passed over; fields may be quoted. Every other line is a day or a
// fault, a date named a second time too.
TOfficialList ReadOfficialList(std::string_view bytes);

// Reads a list file; throws EInOutError when the file cannot be read.
TOfficialList ReadOfficialListFile(const std::string& path);

}  // namespace hol
