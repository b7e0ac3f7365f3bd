/*
 * Checks THolidayOp, which reads and writes the packed fields, flags and two texts of one
 * THolidayData record through a pointer, along with the name tables and text colours from
 * rules/rule_names.h. Records are built from TWords, the seven packed words, and compared as
 * TWords, so each case states the whole record before and after a call and any stray bit shows up.
 * Field cases write with SetField and then read with GetField, which pins down both what a write
 * stores and what reading it gives back.
 */
#include "rules/holiday_op.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The packed words of a record, for comparing whole records in one go.
struct TWords {
  // Each word is held as 32 bits here, though the record keeps MonthSpec in 16 bits and Weekdays
  // in 8; RecordOf casts them down, so words meant for a record must fit those widths.
  uint32_t Attr, MonthSpec, DaySpec, Weekdays, StartYM, EndYM, YearSpec;
  bool operator==(const TWords&) const = default;
};

// Name and Comment are left out, so field cases compare only the packed words.
TWords WordsOf(const THolidayData& r) {
  return {r.Attr, r.MonthSpec, r.DaySpec, r.Weekdays, r.StartYM, r.EndYM, r.YearSpec};
}

// The texts stay default, so only the seven words differ between records built here.
THolidayData RecordOf(const TWords& w) {
  THolidayData r;
  r.Attr = w.Attr;
  r.MonthSpec = static_cast<uint16_t>(w.MonthSpec);
  r.DaySpec = w.DaySpec;
  r.Weekdays = static_cast<uint8_t>(w.Weekdays);
  r.StartYM = w.StartYM;
  r.EndYM = w.EndYM;
  r.YearSpec = w.YearSpec;
  return r;
}

std::ostream& operator<<(std::ostream& os, const TWords& w) {
  return os << std::hex << "{Attr " << w.Attr << ", MonthSpec " << w.MonthSpec << ", DaySpec " << w.DaySpec
            << ", Weekdays " << w.Weekdays << ", StartYM " << w.StartYM << ", EndYM " << w.EndYM << ", YearSpec "
            << w.YearSpec << "}";
}

constexpr TWords kZero = {0, 0, 0, 0, 0, 0, 0};
// Every bit the record can hold is set, which shows that a write clears only its own field's bits.
constexpr TWords kOnes = {0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

// Before is the record written to, Index the field and Value what is written. After is the whole
// record expected, and ReadBack is what GetField returns after the write.
struct TFieldCase {
  TWords Before;
  int Index;
  uint32_t Value;
  TWords After;
  uint32_t ReadBack;
  const char* Label;
};

// Each write touches exactly the bits of its field (plus the stated side effects) and is cut
// to the field's width.
TEST(HolidayOpFieldsTest, WritesTheFieldsBitsOnly) {
  // Some worked cuts: kind 9 is binary 1001, and its low 3 bits leave 1 at bits 28-30, giving
  // 0x10000000. Colour 0x1ABC keeps 0xABC at bits 8-19. Interval 5000 is 0x1388, and 12 bits leave
  // 0x388, which is 904. Exclusion 4096 cuts to 0 at bits 16-27 yet still sets marker bit 28. Week
  // number 200 (0xC8) cuts to 0x48. Shift days 20 (0x14) cuts to 4, stored at bits 8-11 as 0x400.
  // Occurrence 9 is stored at bits 4-7 as 0x90 but reads back only 3 bits, giving 1.
  const TFieldCase cases[] = {
      {kZero, rfKind, 6, {0x60000000, 0, 0, 0, 0, 0, 0}, 6, "kind"},
      {kZero, rfKind, 9, {0x10000000, 0, 0, 0, 0, 0, 0}, 1, "kind cut to 3 bits"},
      {kZero, rfSubstType, 3, {0x0C000000, 0, 0, 0, 0, 0, 0}, 3, "substitution type"},
      {kZero, rfSize, 2, {0x00200000, 0, 0, 0, 0, 0, 0}, 2, "size"},
      {kZero, rfBackMode, 3, {0x00C00000, 0, 0, 0, 0, 0, 0}, 3, "background mode"},
      {kZero, rfColor, 0x1ABC, {0x000ABC00, 0, 0, 0, 0, 0, 0}, 0xABC, "colour cut to 12 bits"},
      {kZero, rfBlockDays, 0x1C1, {0xC1, 0, 0, 0, 0, 0, 0}, 0xC1, "blocked days"},
      {kZero, rfStart, 197404, {0, 0, 0, 0, 197404, 0, 0}, 197404, "start"},
      {kZero, rfEnd, 999900, {0, 0, 0, 0, 0, 999900, 0}, 999900, "end"},
      {kZero, rfYearType, 3, {0, 0, 0, 0, 0, 0, 0xC0000000}, 3, "year type"},
      {kZero, rfYearInterval, 5000, {0, 0, 0, 0, 0, 0, 904}, 904, "interval written as 12 bits"},
      {kZero, rfYearExcept, 7, {0, 0, 0, 0, 0, 0, 0x10070000}, 7, "exclusion sets the marker"},
      {kZero, rfYearExcept, 4096, {0, 0, 0, 0, 0, 0, 0x10000000}, 0, "exclusion cut to 0 still sets the marker"},
      {{0, 0, 0, 0, 0, 0, 0x20000000},
       rfYearExcept,
       7,
       {0, 0, 0, 0, 0, 0, 0x10070000},
       7,
       "exclusion clears marker bit 29"},
      {kZero, rfMonthMode, 3, {0, 0x2000, 0, 0, 0, 0, 0}, 3, "month mode 3 stores code 2"},
      {kZero, rfMonthMode, 1, kZero, 0, "month mode 1 with no months reads as every month"},
      {kZero, rfMonthMask, 0x842, {0, 0x842, 0, 0, 0, 0, 0}, 0x842, "month mask"},
      {kZero, rfMonthMask, 0, {0, 0xFFF, 0, 0, 0, 0, 0}, 0xFFF, "empty month mask is all months"},
      {{0, 0x1000, 0, 0, 0, 0, 0},
       rfMonthMask,
       0,
       {0, 0x1000, 0, 0, 0, 0, 0},
       0,
       "empty mask stays empty in week modes"},
      {kZero, rfWeekNo, 200, {0, 0x48, 0, 0, 0, 0, 0}, 0x48, "week number cut to 7 bits"},
      {kZero, rfWeekdays, 0x1FF, {0, 0, 0, 0xFF, 0, 0, 0}, 0xFF, "weekdays"},
      {kZero, rfDayMode, 5, {0, 0, 0x50000000, 0, 0, 0, 0}, 5, "day mode"},
      {kZero, rfDayMask, 0xFFFFFFFF, {0, 0, 0x7FFFFFFF, 0, 0, 0, 0}, 0x7FFFFFFF, "day mask never sets bit 31"},
      {kZero, rfSubType, 7, {0, 0, 0x0E000000, 0, 0, 0, 0}, 7, "sub-type"},
      {kZero, rfFromDay, 31, {0, 0, 0x01F00000, 0, 0, 0, 0}, 31, "first day"},
      {kZero, rfSpanDays, 511, {0, 0, 0x000FF800, 0, 0, 0, 0}, 511, "span"},
      {kZero, rfNumber, 0x25, {0, 0, 5, 0, 0, 0, 0}, 5, "number cut to 5 bits"},
      {kZero, rfBranch, 11, {0, 0, 11, 0, 0, 0, 0}, 11, "branch"},
      {kZero, rfShiftDays, 20, {0, 0, 0x400, 0, 0, 0, 0}, 4, "shift days cut to 4 bits"},
      {kZero, rfOccurrence, 9, {0, 0, 0x90, 0, 0, 0, 0}, 1, "occurrence written 4 bits, read 3"},
      {kOnes,
       rfKind,
       0,
       {0x8FFFFFFF, 0xFFFF, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       0,
       "kind keeps bit 31"},
      {kOnes, rfColor, 0, {0xFFF000FF, 0xFFFF, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 0, "colour"},
      {kOnes,
       rfYearInterval,
       0,
       {0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFF000},
       0xF000,
       "interval leaves bits 12-15"},
      {kOnes,
       rfYearExcept,
       0,
       {0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xC000FFFF},
       0,
       "no exclusion clears the marker"},
      {kOnes,
       rfMonthMode,
       0,
       {0xFFFFFFFF, 0xCFFF, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       0,
       "month mode 0 stores code 0"},
      {kOnes,
       rfMonthMask,
       0,
       {0xFFFFFFFF, 0xF000, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       0,
       "empty mask with code 3"},
      {kOnes,
       rfWeekNo,
       5,
       {0xFFFFFFFF, 0xFF85, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       5,
       "week number keeps bits 7-15 and the old-calendar bit"},
      {kOnes,
       rfDayMask,
       0,
       {0xFFFFFFFF, 0xFFFF, 0x80000000, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       0,
       "day mask keeps bit 31"},
      {kOnes,
       rfOccurrence,
       0,
       {0xFFFFFFFF, 0xFFFF, 0xFFFFFF0F, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       0,
       "occurrence"},
      {kOnes,
       rfShiftDays,
       0,
       {0xFFFFFFFF, 0xFFFF, 0xFFFFF0FF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
       0,
       "shift days"},
      {kOnes, 24, 0, kOnes, 0, "index 24 is ignored"},
      {kOnes, -1, 0, kOnes, 0, "negative index is ignored"},
  };
  for (const TFieldCase& c : cases) {
    THolidayData rec = RecordOf(c.Before);
    THolidayOp op(&rec);
    op.SetField(c.Index, c.Value);
    EXPECT_EQ(WordsOf(rec), c.After) << c.Label;
    EXPECT_EQ(op.GetField(c.Index), c.ReadBack) << c.Label;
  }
}

TEST(HolidayOpFieldsTest, IntervalReadsSixteenBitsFromAFile) {
  THolidayData rec;
  // Writes cut the interval to 12 bits, but reads take 16, so a loaded word such as 0xA005 reads
  // back whole; the kOnes row above reads 0xF000 for the same reason.
  rec.YearSpec = 0x0000A005;  // bits 12-15 set, as a definition file may hold
  THolidayOp op(&rec);
  EXPECT_EQ(op.GetField(rfYearInterval), 0xA005u);
}

// The mode is not stored as such. Bits 12-13 of MonthSpec hold a code: code 0 reads as mode 0 when
// no month or all twelve are set and as mode 1 otherwise, and codes 1 to 3 read as modes 2 to 4.
// So 0x3FFF, code 3, is mode 4, and bit 15 plays no part.
TEST(HolidayOpFieldsTest, MonthModeReadsFromCodeAndMask) {
  const struct {
    uint16_t MonthSpec;
    uint32_t Mode;
    const char* Label;
  } cases[] = {
      {0x0000, 0, "no months: every month"},
      {0x0FFF, 0, "all twelve months: every month"},
      {0x0842, 1, "some months: listed months"},
      {0x8842, 1, "old-calendar bit does not change the mode"},
      {0x1005, 2, "week number of the year"},
      {0x2000, 3, "odd weeks"},
      {0x3FFF, 4, "even weeks"},
  };
  for (const auto& c : cases) {
    THolidayData rec;
    rec.MonthSpec = c.MonthSpec;
    EXPECT_EQ(THolidayOp(&rec).GetField(rfMonthMode), c.Mode) << c.Label;
  }
}

TEST(HolidayOpFieldsTest, MonthModeOneNeedsSomeButNotAllMonths) {
  THolidayData rec;
  THolidayOp op(&rec);
  // Mode 1 on its own stores nothing, because code 0 with no months reads as mode 0. It reads as 1
  // only once a mask that is neither empty nor full is written, and a full mask turns it back to
  // 0.
  op.SetField(rfMonthMode, 1);
  op.SetField(rfMonthMask, 0x400);  // February only
  EXPECT_EQ(op.GetField(rfMonthMode), 1u);
  op.SetField(rfMonthMask, 0xFFF);
  EXPECT_EQ(op.GetField(rfMonthMode), 0u);
  // In mode 3 (code 2), an empty mask is kept empty instead of being widened to 0xFFF as it is
  // under code 0.
  op.SetField(rfMonthMode, 3);
  op.SetField(rfMonthMask, 0);
  EXPECT_EQ(rec.MonthSpec, 0x2000);  // a week mode keeps an empty mask empty
}

// Bold and italic are bits 25 and 24 of Attr, day mode is bit 31 of DaySpec and old calendar is
// bit 15 of MonthSpec. Anniversary means kind 6, HasWeekdays means any weekday bit, and national
// holiday means kind 0 with month code 0, so a kind 0 rule by week number is not one.
TEST(HolidayOpFlagsTest, ReadsEveryFlag) {
  const struct {
    TWords Words;
    int Flag;
    bool Expected;
    const char* Label;
  } cases[] = {
      {{1u << 25, 0, 0, 0, 0, 0, 0}, flBold, true, "bold"},
      {{~(1u << 25), 0, 0, 0, 0, 0, 0}, flBold, false, "not bold"},
      {{1u << 24, 0, 0, 0, 0, 0, 0}, flItalic, true, "italic"},
      {{0x60000000, 0, 0, 0, 0, 0, 0}, flAnniversary, true, "kind 6 is an anniversary"},
      {{0x50000000, 0, 0, 0, 0, 0, 0}, flAnniversary, false, "kind 5 is not"},
      {{0, 0, 0, 0x01, 0, 0, 0}, flHasWeekdays, true, "Saturday listed"},
      {kZero, flHasWeekdays, false, "no weekdays"},
      {{0, 0, 0x80000000, 0, 0, 0, 0}, flDayMode, true, "day mode"},
      {{0, 0x8000, 0, 0, 0, 0, 0}, flOldCalendar, true, "old calendar"},
      {{0, 0x0842, 0, 0, 0, 0, 0}, flNationalHoliday, true, "kind 0 with listed months"},
      {{0, 0x1000, 0, 0, 0, 0, 0}, flNationalHoliday, false, "kind 0 by week number"},
      {{0x10000000, 0x0842, 0, 0, 0, 0, 0}, flNationalHoliday, false, "kind 1"},
      {kOnes, 7, false, "unknown flag"},
  };
  for (const auto& c : cases) {
    THolidayData rec = RecordOf(c.Words);
    EXPECT_EQ(THolidayOp(&rec).GetFlag(c.Flag), c.Expected) << c.Label;
  }
}

TEST(HolidayOpFlagsTest, WritesOnlyTheFlagBit) {
  THolidayData rec;
  rec.DaySpec = 0x12345678;
  THolidayOp op(&rec);
  // Only bit 31 changes, so 0x12345678 becomes 0x92345678 and then goes back.
  op.SetFlag(flDayMode, true);
  EXPECT_EQ(rec.DaySpec, 0x92345678u);
  op.SetFlag(flDayMode, false);
  EXPECT_EQ(rec.DaySpec, 0x12345678u);
  op.SetFlag(flOldCalendar, true);
  op.SetFlag(flBold, true);
  op.SetFlag(flItalic, true);
  EXPECT_EQ(rec.MonthSpec, 0x8000);
  EXPECT_EQ(rec.Attr, 0x03000000u);
  op.SetFlag(flBold, false);
  EXPECT_EQ(rec.Attr, 0x01000000u);

  const THolidayData before = rec;
  // These flags are worked out from other fields, so SetFlag leaves them alone, as it does the
  // unknown indices 7 and -1; the whole record, texts included, must stay as it was.
  for (int flag : {int{flAnniversary}, int{flHasWeekdays}, int{flNationalHoliday}, 7, -1}) {
    op.SetFlag(flag, true);
    EXPECT_EQ(rec, before) << "read-only flag " << flag;
  }
}

TEST(HolidayOpTest, NullRecordReadsNothingAndWritesNothing) {
  // With no record, fields 0-23 read 0 and flags 0-6 read false after any write, and SameRule is
  // false even against a real record.
  THolidayOp op;
  for (int i = 0; i < 24; ++i) {
    op.SetField(i, 0xFFFFFFFF);
    EXPECT_EQ(op.GetField(i), 0u) << i;
  }
  for (int f = 0; f < 7; ++f) {
    op.SetFlag(f, true);
    EXPECT_FALSE(op.GetFlag(f)) << f;
  }
  op.SetText(0, "x");
  op.ClearRule();
  EXPECT_EQ(op.GetText(0), "");
  EXPECT_EQ(op.KindText(), "");
  THolidayData other;
  EXPECT_FALSE(op.SameRule(&other));
}

TEST(HolidayOpTest, ClearRuleEmptiesEveryWordAndText) {
  THolidayData rec = RecordOf(kOnes);
  rec.Name = "n";
  rec.Comment = "c";
  THolidayOp(&rec).ClearRule();
  // Clearing gives a record equal to a default-constructed one, both texts included.
  EXPECT_EQ(rec, THolidayData());
}

TEST(HolidayOpTest, TextsByIndex) {
  THolidayData rec;
  THolidayOp op(&rec);
  // Index 0 is Name and index 1 is Comment; other indices are not written and read as empty. Names
  // are held as Shift_JIS bytes, hence Sjis.
  op.SetText(0, Sjis("元日"));
  op.SetText(1, "comment");
  op.SetText(2, "ignored");
  op.SetText(-1, "ignored");
  EXPECT_EQ(rec.Name, Sjis("元日"));
  EXPECT_EQ(rec.Comment, "comment");
  EXPECT_EQ(op.GetText(0), Sjis("元日"));
  EXPECT_EQ(op.GetText(1), "comment");
  EXPECT_EQ(op.GetText(2), "");
}

TEST(HolidayOpTest, SameRuleComparesKindStartAndName) {
  THolidayData a;
  a.Attr = 0x40000000;  // kind 4
  a.StartYM = 200001;
  a.Name = Sjis("記念");
  a.Comment = "one";
  a.MonthSpec = 0x800;
  THolidayOp op(&a);

  THolidayData same = a;
  same.Attr = 0x4FFFFFFF;  // other attribute bits do not count
  same.Comment = "two";
  same.MonthSpec = 0x400;
  EXPECT_TRUE(op.SameRule(&same));

  THolidayData otherStart = a;
  otherStart.StartYM = 200002;
  EXPECT_FALSE(op.SameRule(&otherStart));

  THolidayData otherKind = a;
  otherKind.Attr = 0x50000000;
  EXPECT_FALSE(op.SameRule(&otherKind));

  THolidayData otherName = a;
  otherName.Name += " ";
  EXPECT_FALSE(op.SameRule(&otherName));

  EXPECT_FALSE(op.SameRule(nullptr));
}

TEST(HolidayOpTest, FontSizeAndKindText) {
  THolidayData rec;
  THolidayOp op(&rec);
  // Size codes 0 to 3 give 12, 10, 8 and 6 points, so the larger the code, the smaller the font.
  const int sizes[] = {12, 10, 8, 6};
  for (uint32_t s = 0; s < 4; ++s) {
    op.SetField(rfSize, s);
    EXPECT_EQ(op.FontSize(), sizes[s]);
  }
  op.SetField(rfKind, 6);
  EXPECT_EQ(op.KindText(), Sjis("年数付"));
}

TEST(RuleNamesTest, Tables) {
  EXPECT_EQ(KindListText(), Sjis("祝日,休日,定期,行事,記念日,一般,年数付,特殊"));
  EXPECT_EQ(SizeNames()[3], Sjis("最小"));
  EXPECT_EQ(SubstMarks()[0], Sjis("－"));
  EXPECT_EQ(SubstMarks()[1], ">>");
  EXPECT_EQ(SubstMarks()[2], "<<");
  EXPECT_EQ(SubstMarks()[3], "!!");
  EXPECT_EQ(WeekdayNames()[0], Sjis("日"));
  EXPECT_EQ(WeekdayNames()[6], Sjis("土"));
}

// Only bits 0-11 of the code count, so 0x1000 falls back to the kind's default just as 0 does.
// Codes 1 to 7 set red, green and blue at 255 by bits 0, 1 and 2, and 8 is black. Codes 9 to 15
// repeat 1 to 7 at 127, so 9 is dark red and 15 is grey. From 16, a palette of 256 colours runs to
// 271, and 272 wraps back to the colour of 16.
TEST(RuleNamesTest, EventTextColor) {
  const struct {
    int Kind;
    uint32_t Code;
    uint32_t Color;
    const char* Label;
  } cases[] = {
      {0, 0, RGB(255, 68, 68), "national holiday default"},
      {1, 0, RGB(255, 136, 136), "day off default"},
      {5, 0, RGB(128, 128, 128), "general default"},
      {6, 0, RGB(51, 51, 51), "anniversary default"},
      {7, 0x1000, RGB(102, 102, 102), "bits 12-15 ignored"},
      {0, 1, RGB(255, 0, 0), "basic red"},
      {0, 2, RGB(0, 255, 0), "basic green"},
      {0, 4, RGB(0, 0, 255), "basic blue"},
      {0, 7, RGB(255, 255, 255), "basic white"},
      {0, 8, RGB(0, 0, 0), "8 is black"},
      {0, 9, RGB(127, 0, 0), "dark red"},
      {0, 15, RGB(127, 127, 127), "15 is grey"},
      {0, 16, RGB(238, 76, 22), "first palette colour"},
      {0, 17, RGB(238, 133, 22), "next hue"},
      {0, 48, RGB(121, 37, 9), "dark lightness"},
      {0, 80, RGB(211, 89, 49), "lower saturation"},
      {0, 271, RGB(51, 79, 65), "last palette colour"},
      {3, 272, RGB(238, 76, 22), "palette repeats"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventTextColor(c.Kind, c.Code), c.Color) << c.Label;
  }
}

}  // namespace
}  // namespace hol
