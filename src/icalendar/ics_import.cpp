/*
 * Turns the events that ConvertIcsText maps into rule records of the collection. Each event is
 * checked for a character code page 932 cannot hold and for an empty cleaned name, then gets its
 * kind, name and comment. TJoinedRules merges single one-month events and reports a repeated
 * identity. Skipped events keep their reasons, and the joined rules reach the collection in one
 * AddRules call at the end.
 */
#include "icalendar/ics_import.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "common/cp932.h"
#include "common/safe_file.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/joined_rules.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"
#include "textfiles/import_lines.h"

namespace hol {
namespace {

// The length of the UTF-8 character that begins with a byte (1 for a stray byte).
size_t Utf8Length(unsigned char b) {
  // Lead bytes from 0xF0 start 4-byte characters, from 0xE0 3-byte and from 0xC0 2-byte ones;
  // every other byte counts as 1, so the scan always moves forward.
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// The first character of a UTF-8 text that code page 932 cannot hold.
std::string FirstUnmappable(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const size_t len = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string_view ch = utf8.substr(i, len);
    try {
      // Each character is converted alone, and invalid_argument marks the one reported.
      Utf8ToCp932(ch);
    } catch (const std::invalid_argument&) {
      return std::string(ch);
    }
    i += len;
  }
  return {};
}

}  // namespace

int IcsEventKind(const TIcsRule& rule, std::optional<int> kind) {
  if (kind) return *kind;
  const std::array<std::string, kKindCount>& names = KindNames();
  size_t start = 0;
  // The first comma-separated category equal to the UTF-8 form of a kind name decides the kind,
  // and later categories are not looked at.
  while (start <= rule.Categories.size()) {
    const size_t comma = std::min(rule.Categories.find(',', start), rule.Categories.size());
    const std::string_view category(rule.Categories.data() + start, comma - start);
    for (int k = 0; k < kKindCount; ++k) {
      if (Cp932ToUtf8(names[static_cast<size_t>(k)]) == category) return k;
    }
    start = comma + 1;
  }
  return rkGeneral;
}

TIcsImportResult ImportIcsText(THolidays& holidays, std::string_view text,
                               std::optional<int> kind) {
  TIcsConversion conversion = ConvertIcsText(text);
  TIcsImportResult result;
  result.ZeroBytes = conversion.ZeroBytes;
  for (TIcsSkipped& skipped : conversion.Skipped)
    result.Skipped.push_back({std::move(skipped), {}});

  // Single events of one month with one identity share a rule.
  TJoinedRules rules([](const THolidayData& earlier) { return earlier.StartYM == earlier.EndYM; });
  // One THolidayOp is reused: Rec is pointed at each new record before SetField is called.
  THolidayOp op;
  for (TIcsRule& event : conversion.Rules) {
    auto skip = [&](TIcsSkipReason reason, std::string character) {
      result.Skipped.push_back(
          {{std::move(event.Summary), event.Start, reason}, std::move(character)});
    };
    // The summary is searched first, so when both texts hold such a character, the summary's is
    // the one reported.
    std::string character = FirstUnmappable(event.Summary);
    if (character.empty()) character = FirstUnmappable(event.Description);
    if (!character.empty()) {
      skip(TIcsSkipReason::NotCp932, std::move(character));
      continue;
    }
    // Cleaned as every import cleans, before the rules are compared: what is compared is what
    // will be saved.
    std::string name = CleanImportedText(Utf8ToCp932(event.Summary), TImportedText::Name);
    // A name that cleaning leaves empty or all blanks is skipped.
    if (name.find_first_not_of(' ') == std::string::npos) {
      skip(TIcsSkipReason::NoSummary, {});
      continue;
    }
    THolidayData rec = std::move(event.Rule);
    op.Rec = &rec;
    op.SetField(rfKind, static_cast<uint32_t>(IcsEventKind(event, kind)));
    rec.Name = std::move(name);
    rec.Comment = CleanImportedText(Utf8ToCp932(event.Description), TImportedText::Comment);
    // A rule whose identity was already added is dropped, and its event is counted as skipped, not
    // taken.
    if (rules.Add(std::move(rec)).How == TJoinedRules::TAdded::SameIdentity) {
      skip(TIcsSkipReason::SameRule, {});
      continue;
    }
    ++result.Taken;
  }
  result.Rules = static_cast<int>(rules.Rules().size());
  holidays.AddRules(rules.TakeRules());
  return result;
}

TIcsImportResult ImportIcsFile(THolidays& holidays, const std::string& path,
                               std::optional<int> kind) {
  return ImportIcsText(holidays, ReadWholeFile(path), kind);
}

}  // namespace hol
