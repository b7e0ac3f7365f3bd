/*
 * Turns the reader's notes on a definition file into numbered English findings, adds findings for
 * day-mode rules whose table index has no name, and counts the lines a save would drop.
 * TDefinitionCheck is the observer handed to MergeFromText: Noted words each note and also feeds
 * the leftover counter, RuleRead inspects each rule as it is read. CheckDefinitionText runs one
 * merge into a fresh collection and returns the findings in file order.
 */
#include "cli/definition_check.h"

#include <string_view>

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "common/text_bytes.h"
#include "rules/definition_format.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/number_text.h"

namespace hol {
namespace {

// A field's text for a message: UTF-8, control bytes shown as \xNN, long texts cut.
std::string Quote(std::string_view cp932) {
  // The limit counts CP932 bytes, not characters.
  constexpr size_t kMax = 40;
  // Cut between characters: a two-byte character that would straddle the limit goes whole.
  size_t keep = 0;
  while (keep < cp932.size()) {
    // A lead byte takes two bytes: after 39 one-byte characters, a two-byte one would reach 41, so
    // the cut is at 39 and "..." is added.
    const size_t next = keep + (IsLeadByte(static_cast<unsigned char>(cp932[keep])) ? 2 : 1);
    if (next > kMax) break;
    keep = next;
  }
  const bool cut = keep < cp932.size();
  std::string text = Cp932ToUtf8(cp932.substr(0, keep));
  std::string out = "\"";
  for (unsigned char c : text) {
    // Control bytes and DEL are shown as \xNN (a tab gives \x09); the bytes of multibyte UTF-8 are
    // 0x80 or above and pass through unchanged.
    if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out += cut ? "...\"" : "\"";
  return out;
}

std::string FieldLabel(int index) {
  // Indexes are zero-based and shown one-based: 0 gives "field 1 (...)".
  return "field " + std::to_string(index + 1) + " (" + LineFieldName(index) + ")";
}

// The reason of a note, in words.
std::string ReasonOf(const TReadNote& note) {
  // A note with a negative Field gets no label; only the field cases put one in front.
  const std::string label = note.Field >= 0 ? FieldLabel(note.Field) : std::string();
  switch (note.Problem) {
    case TReadProblem::ZeroByte:
      return "a 0x00 byte at column " + std::to_string(note.Column) +
             " ends the line; the rest is not read";
    case TReadProblem::FieldBreak:
      return label + " ends at " + (note.AtQuote ? "a closing quote" : "a blank or control byte") +
             " (column " + std::to_string(note.Column) +
             "), not a comma; the fields after it move up";
    case TReadProblem::TooFewFields:
      return "too few fields (" + std::to_string(note.Count) + " of " +
             std::to_string(kLineFieldCount) + "); the line is skipped";
    case TReadProblem::ExtraFields:
      return std::to_string(note.Count) + " field(s) after the ninth are ignored, starting with " +
             Quote(note.Text);
    case TReadProblem::EmptyNumber: return label + " is empty; read as 0";
    case TReadProblem::NoDigits:
      return label + " " + Quote(note.Text) + " has no digits; read as 0";
    case TReadProblem::TextAfterDigits:
      return label + " " + Quote(note.Text) + " has characters after its digits; read as " +
             NumberText(note.Value, note.Base);
    case TReadProblem::Over32Bits:
      return label + " " + Quote(note.Text) + " does not fit in 32 bits; read as " +
             NumberText(note.Value, note.Base);
    case TReadProblem::OverWidth:
      return label + " " + Quote(note.Text) + " does not fit in " + std::to_string(note.Bits) +
             " bits; read as " + NumberText(note.Value, note.Base);
    case TReadProblem::LoneBackslash: return label + " ends in a lone backslash, which is dropped";
    case TReadProblem::DroppedBackslash:
      return label + " has a backslash before " + Quote(note.Text) + ", which is dropped";
    case TReadProblem::Replaces:
      // An EarlierLine of 0 or less means the replaced rule came from a file read before this one.
      return (note.EarlierLine > 0 ? "replaces line " + std::to_string(note.EarlierLine)
                                   : std::string("replaces a rule read before this file")) +
             " (same kind, start and name " + Quote(note.Text) + ")";
    case TReadProblem::TextAfterEnd:
      return "a 0x1A byte ends the file here; the text after it is not read";
  }
  return {};
}

}  // namespace

void TDefinitionCheck::Noted(const TReadNote& note) {
  // Every note both becomes a finding and goes to the leftover counter, so LinesDropped counts the
  // same notes.
  findings_.push_back({note.Line, ReasonOf(note)});
  leftovers_.Noted(note);
}

void TDefinitionCheck::RuleRead(int line, const THolidayData& rule) {
  // Indexes into the name tables that have no name: the rule never matches or shows "?".
  op_.Rec = const_cast<THolidayData*>(&rule);  // only read
  const bool day_mode = op_.GetFlag(flDayMode);
  const uint32_t mode = op_.GetField(rfDayMode);
  const uint32_t sub = op_.GetField(rfSubType);
  const uint32_t number = op_.GetField(rfNumber);
  const uint32_t branch = op_.GetField(rfBranch);
  // The op is cleared before the early return, so no pointer to the rule is kept.
  op_.Rec = nullptr;
  // Only day-mode rules use the indexes checked below.
  if (!day_mode) return;
  const auto above = [&](const char* what, uint32_t index, int count) {
    findings_.push_back({line, std::string(what) + " index " + std::to_string(index) +
                                   " is above " + std::to_string(count - 1)});
  };
  // A number of 24 with 24 terms gives "solar-term index 24 is above 23".
  if (mode == dmSolarTerm && number >= kTermCount) above("solar-term", number, kTermCount);
  if (mode == dmPeriod && sub == ptBranch && number >= kBranchCount)
    above("branch", number, kBranchCount);
  // Branch mode and doyo by branch keep the index in the branch field; a period by branch keeps it
  // in the number field, checked above.
  if ((mode == dmBranch || (mode == dmDoyo && sub == dyBranch)) && branch >= kBranchCount) {
    above("branch", branch, kBranchCount);
  }
}

int TDefinitionCheck::LinesDropped() const {
  // A line read in part is kept, with a change.
  const TLeftovers left = leftovers_.Result();
  // Lines read in part are kept by a save, so they are taken away: 5 lines left, 2 of them read in
  // part, gives 3 dropped.
  return left.Lines - left.Of(TLeftoverKind::PartlyRead).Lines;
}

std::vector<TCheckFinding> CheckDefinitionText(const std::string& text) {
  TDefinitionCheck check;
  THolidays rules;
  // The text is merged into an empty collection only to drive the observer; the rules read are
  // thrown away.
  rules.MergeFromText(text, &check);
  return check.Findings();
}

}  // namespace hol
