// The accessor of a rule record by field and flag index, its evaluator and its texts.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "common/date_serial.h"
#include "rules/holiday_data.h"
#include "rules/rule_codes.h"
#include "rules/rule_layout.h"

namespace hol {

class TKyureki;

// The packed words of a rule that decide its days, copied out of the record (the day index
// keeps them side by side, so that many rules are tested without reaching their records).
struct TRuleWords {
  uint32_t Attr = 0;
  uint32_t DaySpec = 0;
  uint32_t StartYM = 0;
  uint32_t EndYM = 0;
  uint32_t YearSpec = 0;
  uint16_t MonthSpec = 0;
  uint8_t Weekdays = 0;

  static TRuleWords Of(const THolidayData& r) {
    return TRuleWords{r.Attr, r.DaySpec, r.StartYM, r.EndYM, r.YearSpec, r.MonthSpec, r.Weekdays};
  }
};

// Reads and writes one rule record by field index, decides whether it falls on a day and
// describes it in words. Never owns Rec.
class THolidayOp {
 public:
  explicit THolidayOp(THolidayData* rec = nullptr);
  ~THolidayOp();
  THolidayOp(const THolidayOp&) = delete;
  THolidayOp& operator=(const THolidayOp&) = delete;

  THolidayData* Rec = nullptr;  // the record worked on; may be null

  // Points the accessor at a record only to read it: no writing member may follow.
  void Read(const THolidayData* rec) { Rec = const_cast<THolidayData*>(rec); }

  // --- fields (holiday_op.cpp) ---
  // The field of an index 0..23; 0 for other indices or without a record.
  uint32_t GetField(int index) const;
  // Writes a field, cut to its width, with the side effects of indices 10, 11 and 12.
  void SetField(int index, uint32_t value);
  // The flag of an index 0..6.
  bool GetFlag(int index) const;
  // Writes a flag; read-only flags are ignored.
  void SetFlag(int index, bool value);
  // Zeroes every packed word and empties both texts.
  void ClearRule();
  // How many times SetField, SetFlag or ClearRule wrote a record, over every accessor (so that
  // what is derived from rules can tell that one was written in place).
  static uint64_t WriteCount();
  // Text 0 = Name, 1 = Comment; other values give an empty text.
  std::string GetText(int which) const;
  // Writes text 0 = Name or 1 = Comment; other values write nothing.
  void SetText(int which, const std::string& text);
  // Same kind, StartYM and name (the collection's duplicate test).
  bool SameRule(const THolidayData* other) const;
  // Point size of the rule's display size.
  int FontSize() const;
  // Kind name, or an empty text without a record.
  std::string KindText() const;

  // --- evaluation (rule_evaluation.cpp) ---
  // Sets the current day.
  void SetDate(DateSerial date);
  // Whether Rec falls on the current day. Allocates nothing.
  bool Matches();
  // Whether a rule with these words falls on the current day (Rec is not used).
  bool Matches(const TRuleWords& words);
  // Twelve-branch index 0..11 of a date (0 = 子).
  static int DayBranch(DateSerial date);
  // A representative first day of Rec, relative to the current day.
  DateSerial FirstDate() const;
  // The current day.
  DateSerial CurrentDate() const { return date_; }

  // --- texts (rule_texts.cpp), all code page 932 ---
  // Months and days in words (list column 月日).
  std::string DateText() const;
  // The year pattern (list column 適用年).
  std::string YearsText() const;
  // One comma-text line of the eight list columns after the kind.
  std::string RowText() const;
  // The name as drawn in a calendar cell of the year (kind 年数付 adds ":" and the years).
  std::string DisplayName(int year) const;

 private:
  // The current day and what SetDate derives from it.
  DateSerial date_ = 0;
  int year_ = 1899;
  int month_ = 12;
  int day_ = 30;
  int weekday_ = 7;
  int month_days_ = 31;
  int week_of_year_ = 52;
  uint32_t year_month_ = 189912;
  std::unique_ptr<TKyureki> kyureki_;  // owned old-calendar converter

  // Answers about days kept while evaluating (rule_evaluation.cpp): the old-calendar month and
  // day of one date, and a small direct-mapped memo of solar terms and doyo periods by date.
  struct TSolarMemo {
    DateSerial Date = INT32_MIN;
    int8_t Term = -2;  // solar term beginning on Date, -1 for none, -2 not yet asked
    int8_t Doyo = -2;  // doyo period of Date, -1 for none, -2 not yet asked
  };
  struct TMonthAndDay {
    int Month = 0;
    int Day = 0;
  };
  DateSerial old_date_ = INT32_MIN;  // the date old_month_day_ belongs to
  TMonthAndDay old_month_day_;
  std::array<TSolarMemo, 64> solar_memo_{};

  // The packed words of Rec as the evaluator reads them (rule_evaluation.cpp).
  struct TRuleBits;
  // Whether the current year is one of the rule's years (pattern and exclusion).
  bool InYears(const TRuleBits& b, uint32_t start_ym) const;
  // Whether the current day is one of the rule's days, one function per day mode.
  bool MatchesMonthEnd(const TRuleBits& b) const;
  bool MatchesNthWeek(const TRuleBits& b) const;
  bool MatchesPeriod(const TRuleBits& b) const;
  bool MatchesSolarTerm(const TRuleBits& b);
  bool MatchesBranch(const TRuleBits& b);
  bool MatchesDoyo(const TRuleBits& b);

  // Old-calendar month and day of a date through the owned converter.
  TMonthAndDay OldMonthDay(DateSerial date);
  // Solar term beginning on a date (0..23) or -1.
  int TermOf(DateSerial date);
  // Doyo period (1..4) the date lies in, or -1.
  int DoyoOf(DateSerial date);
};

// Year-month number as a list column: "1974/04", "1974年", or " --- " for the open end.
std::string YearMonthText(uint32_t ym);

// " (月,金曜)" style suffix of the weekdays in a mask; empty when none is set.
std::string WeekdayText(uint32_t mask);

}  // namespace hol
