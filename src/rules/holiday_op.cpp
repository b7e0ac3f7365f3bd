// THolidayOp: construction and access to the packed fields of a rule by index.
#include "rules/holiday_op.h"

#include <atomic>
#include <optional>

#include "almanac/kyureki.h"
#include "rules/rule_identity.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Each packed word is widened to 32 bits. The trailing 0 is reached only for a TRuleWord value
// outside the listed cases.
uint32_t ReadWord(const THolidayData& r, TRuleWord w) {
  switch (w) {
    case TRuleWord::Attr: return r.Attr;
    case TRuleWord::MonthSpec: return r.MonthSpec;
    case TRuleWord::DaySpec: return r.DaySpec;
    case TRuleWord::Weekdays: return r.Weekdays;
    case TRuleWord::StartYM: return r.StartYM;
    case TRuleWord::EndYM: return r.EndYM;
    case TRuleWord::YearSpec: return r.YearSpec;
  }
  return 0;
}

// Each word is narrowed to its own width. MonthSpec keeps only its low 16 bits and Weekdays its
// low 8, so any higher bits of v are dropped without notice.
void WriteWord(THolidayData& r, TRuleWord w, uint32_t v) {
  switch (w) {
    case TRuleWord::Attr: r.Attr = v; break;
    case TRuleWord::MonthSpec: r.MonthSpec = static_cast<uint16_t>(v); break;
    case TRuleWord::DaySpec: r.DaySpec = v; break;
    case TRuleWord::Weekdays: r.Weekdays = static_cast<uint8_t>(v); break;
    case TRuleWord::StartYM: r.StartYM = v; break;
    case TRuleWord::EndYM: r.EndYM = v; break;
    case TRuleWord::YearSpec: r.YearSpec = v; break;
  }
}

// Replaces the written bits of a field with value, cut to the field's width.
void StoreBits(THolidayData& r, const TFieldBits& f, uint32_t value) {
  // Example: WriteMask 0x1F with Shift 5 gives mask 0x3E0. A value of 0x25 is cut to 0x05 and
  // stored as 0xA0, and every bit outside the mask keeps its old value.
  const uint32_t mask = f.WriteMask << f.Shift;
  const uint32_t old = ReadWord(r, f.Word);
  WriteWord(r, f.Word, (old & ~mask) | ((value & f.WriteMask) << f.Shift));
}

// Bit of a flag in its word.
struct TFlagBit {
  TRuleWord Word;
  uint32_t Bit;
};

// The writable flags (read-only and unknown indices have none).
std::optional<TFlagBit> WritableFlag(int index) {
  switch (index) {
    case flBold: return TFlagBit{TRuleWord::Attr, kBoldBit};
    case flItalic: return TFlagBit{TRuleWord::Attr, kItalicBit};
    case flDayMode: return TFlagBit{TRuleWord::DaySpec, kDayModeBit};
    case flOldCalendar: return TFlagBit{TRuleWord::MonthSpec, kOldCalendarBit};
    default: return std::nullopt;
  }
}

// Counts the writes of SetField, SetFlag and ClearRule.
std::atomic<uint64_t> rule_writes{0};

// A change in this count is what makes THolidays::DayIndex rebuild its index after a record was
// written in place.
void CountWrite() { rule_writes.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

uint64_t THolidayOp::WriteCount() { return rule_writes.load(std::memory_order_acquire); }

// Every accessor gets its own converter, while Rec is only borrowed. Copying is deleted, so the
// unique converter is never shared.
THolidayOp::THolidayOp(THolidayData* rec) : Rec(rec), kyureki_(std::make_unique<TKyureki>()) {}

THolidayOp::~THolidayOp() = default;

uint32_t THolidayOp::GetField(int index) const {
  if (Rec == nullptr || index < 0 || index >= kFieldCount) return 0;
  // The month mode is derived rather than read through kFieldBits, because SetField stores
  // every-month and listed-months under the same code.
  if (index == rfMonthMode) return MonthModeOf(*Rec);
  const TFieldBits& f = kFieldBits[static_cast<size_t>(index)];
  // ReadMask may differ from WriteMask, so a read can take bits that SetField never writes.
  return (ReadWord(*Rec, f.Word) >> f.Shift) & f.ReadMask;
}

void THolidayOp::SetField(int index, uint32_t value) {
  if (Rec == nullptr || index < 0 || index >= kFieldCount) return;
  // The count goes up even when the value written equals the stored one.
  CountWrite();
  const TFieldBits& f = kFieldBits[static_cast<size_t>(index)];
  switch (index) {
    case rfYearExcept:
      StoreBits(*Rec, f, value);
      // The YearSpec marker follows the field: any nonzero value sets it and zero clears it.
      Rec->YearSpec =
          (Rec->YearSpec & ~kYearExceptMarkerBits) | (value != 0 ? kYearExceptMarker : 0u);
      return;
    case rfMonthMode:
      // Every month and listed months share the code 0; the month mask tells them apart.
      StoreBits(*Rec, f, value >= mmListedMonths ? value - 1 : 0);
      return;
    case rfMonthMask:
      // Under month code 0, an empty mask is stored as every month.
      if ((Rec->MonthSpec & kMonthCodeBits) == 0 && value == 0) value = kAllMonths;
      StoreBits(*Rec, f, value);
      return;
    default: StoreBits(*Rec, f, value); return;
  }
}

bool THolidayOp::GetFlag(int index) const {
  if (Rec == nullptr) return false;
  switch (index) {
    // Anniversary, has-weekdays and national-holiday are computed from other fields, so SetFlag
    // has no bit for them.
    case flAnniversary: return KindOf(*Rec) == rkAnniversary;
    case flHasWeekdays: return Rec->Weekdays != 0;
    case flNationalHoliday:
      return KindOf(*Rec) == rkHoliday && (Rec->MonthSpec & kMonthCodeBits) == 0;
    default: break;
  }
  const std::optional<TFlagBit> flag = WritableFlag(index);
  // Unknown indices read as false.
  return flag && (ReadWord(*Rec, flag->Word) & flag->Bit) != 0;
}

void THolidayOp::SetFlag(int index, bool value) {
  if (Rec == nullptr) return;
  const std::optional<TFlagBit> flag = WritableFlag(index);
  if (!flag) return;  // read-only or unknown
  // Only writes to a writable flag are counted.
  CountWrite();
  const uint32_t old = ReadWord(*Rec, flag->Word);
  WriteWord(*Rec, flag->Word, value ? (old | flag->Bit) : (old & ~flag->Bit));
}

void THolidayOp::ClearRule() {
  if (Rec == nullptr) return;
  CountWrite();
  // The Rec pointer itself is kept; only the record's contents are zeroed.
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
  // This returns false when either side is null, so two accessors without records never count as
  // the same rule.
  if (Rec == nullptr || other == nullptr) return false;
  return SameIdentity(*Rec, *other);
}

// Without a record GetField gives 0, so this returns FontSizes[0].
int THolidayOp::FontSize() const { return FontSizes[GetField(rfSize)]; }

std::string THolidayOp::KindText() const {
  // This check makes the text empty rather than the name of kind 0, which GetField's 0 would
  // otherwise select.
  if (Rec == nullptr) return {};
  return KindNames()[GetField(rfKind)];
}

}  // namespace hol
