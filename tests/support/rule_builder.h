// Rules for tests, built the way the rule dialog writes them: every field and flag through the
// accessor, in the order of the calls (rfYearExcept, rfMonthMode and rfMonthMask have side
// effects, so the order is part of the rule). Masks are named with MonthBit, DayBit, WeekdayBit
// and WeekOfMonthBit of rules/rule_codes.h.
//
//   const THolidayData newYear = RuleOf(rkHoliday, "元日").From(194807).OnDate(1, 1);
//   const THolidayData second = RuleOf(rkGeneral, "第二月曜")
//                                   .Months(MonthBit(1)).DayMode(dmNthWeek)
//                                   .Set(rfNumber, WeekOfMonthBit(2)).Weekdays(WeekdayBit(wdMonday));
//
// The calls return the builder itself: keep the result as a THolidayData (a reference to the
// builder of RuleOf would outlive it). Records whose packed words are the point of a test (the
// file format) come from RuleOfWords.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"
#include "rules/rule_codes.h"
#include "rules/rule_layout.h"

namespace hol::test {

// Field values by index, written in order.
using TFieldValues = std::vector<std::pair<int, uint32_t>>;

class TRuleBuilder {
 public:
  // An empty record: every word 0, no texts.
  TRuleBuilder() = default;
  // A record to change further.
  explicit TRuleBuilder(THolidayData record) : rec_(std::move(record)) {}

  // Any field by index, or several in order.
  TRuleBuilder& Set(int field, uint32_t value) {
    Op().SetField(field, value);
    return *this;
  }
  TRuleBuilder& Set(const TFieldValues& fields) {
    for (const auto& [field, value] : fields) Set(field, value);
    return *this;
  }
  // A writable flag by index.
  TRuleBuilder& Flag(int flag, bool on = true) {
    Op().SetFlag(flag, on);
    return *this;
  }
  // Several writable flags set, in order.
  TRuleBuilder& Flags(std::initializer_list<int> flags) {
    for (int flag : flags) Flag(flag);
    return *this;
  }

  TRuleBuilder& Kind(TRuleKind kind) { return Set(rfKind, kind); }
  // The first and the last year-month of the span (kOpenEndYM: no end).
  TRuleBuilder& From(uint32_t start_ym) { return Set(rfStart, start_ym); }
  TRuleBuilder& Until(uint32_t end_ym) { return Set(rfEnd, end_ym); }
  // Listed months: the month mode 指定月, then the month mask.
  TRuleBuilder& Months(uint32_t month_mask) { return Set(rfMonthMode, mmListedMonths).Set(rfMonthMask, month_mask); }
  // The day mask (without a day mode).
  TRuleBuilder& Days(uint32_t day_mask) { return Set(rfDayMask, day_mask); }
  // One day of one month, every year: Months(MonthBit(month)), then Days(DayBit(day)).
  TRuleBuilder& OnDate(int month, int day) { return Months(MonthBit(month)).Days(DayBit(day)); }
  TRuleBuilder& Weekdays(uint32_t weekday_mask) { return Set(rfWeekdays, weekday_mask); }
  // A day mode: its flag, then its code (the sub-type and numbers follow with Set).
  TRuleBuilder& DayMode(TDayMode mode) { return Flag(flDayMode).Set(rfDayMode, mode); }

  // The texts, given in UTF-8 and stored in code page 932.
  TRuleBuilder& Name(std::string_view utf8) { return NameBytes(Sjis(utf8)); }
  TRuleBuilder& Comment(std::string_view utf8) { return CommentBytes(Sjis(utf8)); }
  // The texts stored as given (bytes that are not valid code page 932, or already converted).
  TRuleBuilder& NameBytes(const std::string& bytes) {
    Op().SetText(0, bytes);
    return *this;
  }
  TRuleBuilder& CommentBytes(const std::string& bytes) {
    Op().SetText(1, bytes);
    return *this;
  }

  // The record built so far.
  const THolidayData& Get() const { return rec_; }
  operator THolidayData() const { return rec_; }  // NOLINT: a builder stands for its record

 private:
  // One accessor per thread, pointed at this record for each write (the accessor owns an
  // old-calendar converter, too dear to make for every field of many rules).
  THolidayOp& Op() {
    static thread_local THolidayOp op;
    op.Rec = &rec_;
    return op;
  }

  THolidayData rec_;
};

// A rule of a kind, named in UTF-8, with an open end: from the first year, every month and day,
// until the builder says otherwise.
inline TRuleBuilder RuleOf(TRuleKind kind, std::string_view utf8_name) {
  TRuleBuilder rule;
  rule.Kind(kind).Until(kOpenEndYM).Name(utf8_name);
  return rule;
}

// A record of the definition file's seven packed words, in the order of its fields, and its two
// texts as bytes.
inline THolidayData RuleOfWords(uint32_t attr, uint16_t month_spec, uint32_t day_spec, uint8_t weekdays,
                                uint32_t start_ym, uint32_t end_ym, uint32_t year_spec, std::string name = {},
                                std::string comment = {}) {
  THolidayData r;
  r.Attr = attr;
  r.MonthSpec = month_spec;
  r.DaySpec = day_spec;
  r.Weekdays = weekdays;
  r.StartYM = start_ym;
  r.EndYM = end_ym;
  r.YearSpec = year_spec;
  r.Name = std::move(name);
  r.Comment = std::move(comment);
  return r;
}

}  // namespace hol::test
