// What one read of a definition file left behind: the lines whose content the rules read do not
// hold, so that a save of those rules over the file would lose them. Counted from what the reader
// tells its observer (TDefinitionObserver); the reader stays the only place that knows the format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/definition_notes.h"

namespace hol {

// Why a line was left behind.
enum class TLeftoverKind : uint8_t {
  AfterEndMark,  // text after the 0x1A byte that ends the file
  NotRule,       // a line of fewer than nine fields (binary data, a cut line): skipped
  Comment,       // a comment line (";" first): no save writes it back
  Replaced,      // a rule a later line of the file replaces (same kind, start and name)
  PartlyRead,    // read only in part: a 0x00 byte, a blank or control byte inside a field,
                 // fields after the ninth, a number read as far as it goes (text after its
                 // digits, none, too large), or a backslash that is no escape
};
inline constexpr size_t kLeftoverKinds = 5;

// Lines left behind for one reason.
struct TLeftoverGroup {
  int Lines = 0;      // how many (AfterEndMark: the pieces of text between line breaks)
  int FirstLine = 0;  // the first of them (AfterEndMark: the line of the 0x1A byte)
};

// Every line a read left behind, each counted once (for its weightiest reason).
struct TLeftovers {
  std::array<TLeftoverGroup, kLeftoverKinds> Groups{};
  int Lines = 0;      // all of them
  int FirstLine = 0;  // the first of them (0 when none)

  bool Empty() const { return Lines == 0; }
  const TLeftoverGroup& Of(TLeftoverKind kind) const { return Groups[static_cast<size_t>(kind)]; }
};

// Counts the lines a read leaves behind. Pass it (or a class derived from it) to the reader.
class TLeftoverCounter : public TDefinitionObserver {
 public:
  void Noted(const TReadNote& note) override;
  void CommentLine(int line) override { lines_.emplace_back(line, TLeftoverKind::Comment); }

  // What was left behind so far.
  TLeftovers Result() const;

 private:
  std::vector<std::pair<int, TLeftoverKind>> lines_;  // line and reason, as told
  TLeftoverGroup after_end_;
};

}  // namespace hol
