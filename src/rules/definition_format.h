// The line format of definition files: seven numbers and two escaped texts separated by commas,
// one rule per line. The reader and the writer of THolidays both work through this file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/definition_notes.h"
#include "rules/holiday_data.h"

namespace hol {

class TTextLineReader;

// One of the seven numbers of a line.
struct TNumberField {
  const char* Name;  // the record's word, as messages name the field
  int Base;          // the base it is written in
  int Bits;          // the width of the word (a wider number is cut to it)
};

// The seven numbers in the order of a line: Attr, MonthSpec, DaySpec, Weekdays, StartYM, EndYM,
// YearSpec. Year-months are written in decimal and unsigned, so every stored value reads back.
inline constexpr std::array<TNumberField, 7> kNumberFields = {{
    {"Attr", 16, 32},
    {"MonthSpec", 16, 16},
    {"DaySpec", 16, 32},
    {"Weekdays", 2, 8},
    {"StartYM", 10, 32},
    {"EndYM", 10, 32},
    {"YearSpec", 16, 32},
}};

// The fields of a line: the seven numbers, then the name and the comment.
inline constexpr int kNumberFieldCount = 7;
inline constexpr int kNameField = 7;
inline constexpr int kCommentField = 8;
inline constexpr int kLineFieldCount = 9;

// The name of field i (0..8) as messages give it: the word of a number, "name" or "comment".
const char* LineFieldName(int field);

// Reads the lines of a definition file into rules, one line at a time, and tells its observer
// (when it has one) what it passes over or reads otherwise than written.
class TDefinitionLineReader {
 public:
  // What a line turned out to be.
  enum class TLineKind { Blank, Comment, Skipped, Rule };

  explicit TDefinitionLineReader(TDefinitionObserver* observer = nullptr) : observer_(observer) {}

  // Reads one line (without its line end) numbered line_no: blanks and control bytes first are
  // passed over; empty and ";" lines are no rules; lines of fewer than nine fields are skipped;
  // numbers are read as far as their digits go. For TLineKind::Rule the rule is in rule.
  TLineKind Read(std::string_view line, int line_no, THolidayData& rule);

  // After the last line: notes text that a 0x1A byte cut off the end of the file.
  void Finish(const TTextLineReader& reader);

 private:
  // Reads number field i, noting what it reads otherwise than written.
  uint32_t ReadNumberField(int i, int line_no);
  // Reads text field i, noting a dropped backslash.
  std::string ReadTextField(int i, int line_no);
  void Note(TReadNote note) const { observer_->Noted(note); }

  TDefinitionObserver* observer_;
  std::string text_;                 // the line being split, with a comma appended
  std::vector<std::string> fields_;  // its fields
};

// Appends the line of a rule (without its line end). Bytes that would break the file or the line
// (0x00, 0x1A and the other control bytes but tab, LF and CR, and half a two-byte character at
// the end of a text or before a byte that breaks the file) are left out of the name and the
// comment, so that no text can cost its own rule or the rules after it, and every text saved
// reads back as it was.
void AppendDefinitionLine(std::string& out, const THolidayData& rule);

}  // namespace hol
