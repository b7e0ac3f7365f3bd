// THolidayOp: construction and access to the packed fields of a rule by index.
#include "rules/holiday_op.h"

#include <array>

#include "almanac/kyureki.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The packed word a field lives in.
enum class TWord : uint8_t { Attr, MonthSpec, DaySpec, Weekdays, StartYM, EndYM, YearSpec };

// Position of a field: its word, its lowest bit, the bits read and the bits written (both
// already shifted down to bit 0).
struct TFieldBits {
  TWord Word;
  int Shift;
  uint32_t ReadMask;
  uint32_t WriteMask;
};

// Indexed by TRuleField. Indices 10, 11 and 12 have side effects handled in SetField; 11 is
// also read specially.
constexpr std::array<TFieldBits, 24> kFields = {{
    {TWord::Attr, 28, 0x7, 0x7},                    // rfKind
    {TWord::Attr, 26, 0x3, 0x3},                    // rfSubstType
    {TWord::Attr, 20, 0x3, 0x3},                    // rfSize
    {TWord::Attr, 22, 0x3, 0x3},                    // rfBackMode
    {TWord::Attr, 8, 0xFFF, 0xFFF},                 // rfColor
    {TWord::Attr, 0, 0xFF, 0xFF},                   // rfBlockDays
    {TWord::StartYM, 0, 0xFFFFFFFF, 0xFFFFFFFF},    // rfStart
    {TWord::EndYM, 0, 0xFFFFFFFF, 0xFFFFFFFF},      // rfEnd
    {TWord::YearSpec, 30, 0x3, 0x3},                // rfYearType
    {TWord::YearSpec, 0, 0xFFFF, 0xFFF},            // rfYearInterval
    {TWord::YearSpec, 16, 0xFFF, 0xFFF},            // rfYearExcept
    {TWord::MonthSpec, 12, 0x3, 0x3},               // rfMonthMode (the stored code)
    {TWord::MonthSpec, 0, 0xFFF, 0xFFF},            // rfMonthMask
    {TWord::MonthSpec, 0, 0x7F, 0x7F},              // rfWeekNo
    {TWord::Weekdays, 0, 0xFF, 0xFF},               // rfWeekdays
    {TWord::DaySpec, 28, 0x7, 0x7},                 // rfDayMode
    {TWord::DaySpec, 0, 0x7FFFFFFF, 0x7FFFFFFF},    // rfDayMask
    {TWord::DaySpec, 25, 0x7, 0x7},                 // rfSubType
    {TWord::DaySpec, 20, 0x1F, 0x1F},               // rfFromDay
    {TWord::DaySpec, 11, 0x1FF, 0x1FF},             // rfSpanDays
    {TWord::DaySpec, 0, 0x1F, 0x1F},                // rfNumber
    {TWord::DaySpec, 0, 0xF, 0xF},                  // rfBranch
    {TWord::DaySpec, 8, 0xF, 0xF},                  // rfShiftDays
    {TWord::DaySpec, 4, 0x7, 0xF},                  // rfOccurrence
}};

constexpr uint32_t kYearExceptMarker = 0x30000000;  // YearSpec bits 28-29
constexpr uint32_t kMonthCodeBits = 0x3000;         // MonthSpec bits 12-13
constexpr uint32_t kAllMonths = 0xFFF;

uint32_t ReadWord(const THolidayData& r, TWord w) {
  switch (w) {
    case TWord::Attr: return r.Attr;
    case TWord::MonthSpec: return r.MonthSpec;
    case TWord::DaySpec: return r.DaySpec;
    case TWord::Weekdays: return r.Weekdays;
    case TWord::StartYM: return r.StartYM;
    case TWord::EndYM: return r.EndYM;
    case TWord::YearSpec: return r.YearSpec;
  }
  return 0;
}

void WriteWord(THolidayData& r, TWord w, uint32_t v) {
  switch (w) {
    case TWord::Attr: r.Attr = v; break;
    case TWord::MonthSpec: r.MonthSpec = static_cast<uint16_t>(v); break;
    case TWord::DaySpec: r.DaySpec = v; break;
    case TWord::Weekdays: r.Weekdays = static_cast<uint8_t>(v); break;
    case TWord::StartYM: r.StartYM = v; break;
    case TWord::EndYM: r.EndYM = v; break;
    case TWord::YearSpec: r.YearSpec = v; break;
  }
}

// Replaces the written bits of a field with value, cut to the field's width.
void StoreBits(THolidayData& r, const TFieldBits& f, uint32_t value) {
  const uint32_t mask = f.WriteMask << f.Shift;
  const uint32_t old = ReadWord(r, f.Word);
  WriteWord(r, f.Word, (old & ~mask) | ((value & f.WriteMask) << f.Shift));
}

// Bit of a flag in its word.
struct TFlagBit {
  TWord Word;
  uint32_t Bit;
};

}  // namespace

THolidayOp::THolidayOp(THolidayData* rec) : Rec(rec), kyureki_(std::make_unique<TKyureki>()) {}

THolidayOp::~THolidayOp() = default;

uint32_t THolidayOp::GetField(int index) const {
  if (Rec == nullptr || index < 0 || index >= static_cast<int>(kFields.size())) return 0;
  const TFieldBits& f = kFields[static_cast<size_t>(index)];
  const uint32_t bits = (ReadWord(*Rec, f.Word) >> f.Shift) & f.ReadMask;
  if (index == rfMonthMode) {
    if (bits != 0) return bits + 1;
    const uint32_t mask = Rec->MonthSpec & kAllMonths;
    return (mask == 0 || mask == kAllMonths) ? 0 : 1;
  }
  return bits;
}

void THolidayOp::SetField(int index, uint32_t value) {
  if (Rec == nullptr || index < 0 || index >= static_cast<int>(kFields.size())) return;
  const TFieldBits& f = kFields[static_cast<size_t>(index)];
  switch (index) {
    case rfYearExcept:
      StoreBits(*Rec, f, value);
      Rec->YearSpec = (Rec->YearSpec & ~kYearExceptMarker) | (value != 0 ? 0x10000000u : 0u);
      return;
    case rfMonthMode:
      // Modes 0 and 1 share the code 0; the month mask tells them apart.
      StoreBits(*Rec, f, value >= 1 ? value - 1 : 0);
      return;
    case rfMonthMask:
      if ((Rec->MonthSpec & kMonthCodeBits) == 0 && value == 0) value = kAllMonths;
      StoreBits(*Rec, f, value);
      return;
    default:
      StoreBits(*Rec, f, value);
      return;
  }
}

bool THolidayOp::GetFlag(int index) const {
  if (Rec == nullptr) return false;
  switch (index) {
    case flBold: return (Rec->Attr & (1u << 25)) != 0;
    case flItalic: return (Rec->Attr & (1u << 24)) != 0;
    case flAnniversary: return GetField(rfKind) == 6;
    case flHasWeekdays: return Rec->Weekdays != 0;
    case flDayMode: return (Rec->DaySpec & 0x80000000u) != 0;
    case flOldCalendar: return (Rec->MonthSpec & 0x8000u) != 0;
    case flNationalHoliday:
      return GetField(rfKind) == 0 && (Rec->MonthSpec & kMonthCodeBits) == 0;
    default: return false;
  }
}

void THolidayOp::SetFlag(int index, bool value) {
  if (Rec == nullptr) return;
  TFlagBit flag;
  switch (index) {
    case flBold: flag = {TWord::Attr, 1u << 25}; break;
    case flItalic: flag = {TWord::Attr, 1u << 24}; break;
    case flDayMode: flag = {TWord::DaySpec, 0x80000000u}; break;
    case flOldCalendar: flag = {TWord::MonthSpec, 0x8000u}; break;
    default: return;  // read-only or unknown
  }
  const uint32_t old = ReadWord(*Rec, flag.Word);
  WriteWord(*Rec, flag.Word, value ? (old | flag.Bit) : (old & ~flag.Bit));
}

void THolidayOp::ClearRule() {
  if (Rec == nullptr) return;
  Rec->Attr = 0;
  Rec->MonthSpec = 0;
  Rec->DaySpec = 0;
  Rec->Weekdays = 0;
  Rec->StartYM = 0;
  Rec->EndYM = 0;
  Rec->YearSpec = 0;
  Rec->Name.clear();
  Rec->Comment.clear();
}

std::string THolidayOp::GetText(int which) const {
  if (Rec == nullptr) return {};
  if (which == 0) return Rec->Name;
  if (which == 1) return Rec->Comment;
  return {};
}

void THolidayOp::SetText(int which, const std::string& text) {
  if (Rec == nullptr) return;
  if (which == 0) {
    Rec->Name = text;
  } else if (which == 1) {
    Rec->Comment = text;
  }
}

bool THolidayOp::SameRule(const THolidayData* other) const {
  if (Rec == nullptr || other == nullptr) return false;
  return ((Rec->Attr >> 28) & 7) == ((other->Attr >> 28) & 7) && Rec->StartYM == other->StartYM &&
         Rec->Name == other->Name;
}

int THolidayOp::FontSize() const { return FontSizes[GetField(rfSize) & 3]; }

std::string THolidayOp::KindText() const {
  if (Rec == nullptr) return {};
  return KindNames()[GetField(rfKind) & 7];
}

}  // namespace hol
