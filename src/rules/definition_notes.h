// What the reader of definition files tells an observer: every line it passes over or reads
// otherwise than the line says (with the reason), every comment line and every rule it reads.
// `holidef check` is such an observer; the reader itself is the only place that knows the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/holiday_data.h"

namespace hol {

// Why the reader noted a line.
enum class TReadProblem : uint8_t {
  ZeroByte,          // a 0x00 byte at Column ends the line; the rest is not read
  FieldBreak,        // Field ends at Column at a blank or control byte (AtQuote: right after its
                     // closing quote), not at a comma; the fields after it move up
  TooFewFields,      // the line has Count fields, fewer than nine, and is skipped
  ExtraFields,       // Count non-empty fields after the ninth are ignored; Text is the first
  EmptyNumber,       // number Field is empty; read as 0
  NoDigits,          // number Field (Text) has no digits; read as 0
  TextAfterDigits,   // number Field (Text) goes on after its digits; read as Value
  Over32Bits,        // number Field (Text) does not fit in 32 bits; read as Value (wrapped, and
                     // cut to the width of a narrower word)
  OverWidth,         // number Field (Text) does not fit in its Bits; read as Value (cut)
  LoneBackslash,     // text Field ends in a backslash, which is dropped
  DroppedBackslash,  // text Field has a backslash before Text, no escape letter; it is dropped
  Replaces,          // the rule (named Text) replaces the one read from EarlierLine, or one
                     // that was in the collection before this file when EarlierLine is 0
  TextAfterEnd,      // a 0x1A byte on this line ends the file; the Count lines of text after it
                     // are not read
};

// One note of the reader. Texts are views into the reader's buffers, valid during the call.
struct TReadNote {
  TReadProblem Problem = TReadProblem::TooFewFields;
  int Line = 0;           // 1-based line of the file
  int Field = -1;         // 0-based field: 0..6 the numbers, 7 the name, 8 the comment; -1 none
  size_t Column = 0;      // 1-based byte column in the line (ZeroByte, FieldBreak)
  bool AtQuote = false;   // FieldBreak: the field ended at its closing quote
  size_t Count = 0;       // TooFewFields, ExtraFields, TextAfterEnd
  std::string_view Text;  // the field, byte or name concerned (code page 932)
  uint32_t Value = 0;     // the number the field stores (cut to the width of its word)
  int Base = 10;          // its base: 2, 8, 10 or 16
  int Bits = 32;          // OverWidth: the width of the field's word
  int EarlierLine = 0;    // Replaces
};

// Told by the reader of a definition file what it does with the lines. Every call has a
// default that ignores it except Noted.
class TDefinitionObserver {
 public:
  virtual ~TDefinitionObserver() = default;

  // A line passed over or read otherwise than it says; one line may get several notes.
  virtual void Noted(const TReadNote& note) = 0;

  // A comment line (";" first after blanks): skipped, and no save writes it back.
  virtual void CommentLine(int line) { (void)line; }

  // A rule read from a line, just before the collection stores it.
  virtual void RuleRead(int line, const THolidayData& rule) {
    (void)line;
    (void)rule;
  }
};

}  // namespace hol
