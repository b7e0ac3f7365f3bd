#include "rules/read_leftovers.h"

#include <algorithm>

namespace hol {
namespace {

// Which reason a line told several counts for: a line whose whole content is lost weighs more
// than one read in part.
int Weight(TLeftoverKind kind) {
  switch (kind) {
    case TLeftoverKind::Replaced: return 3;
    case TLeftoverKind::NotRule: return 2;
    case TLeftoverKind::Comment: return 1;
    default: return 0;
  }
}

}  // namespace

void TLeftoverCounter::Noted(const TReadNote& note) {
  switch (note.Problem) {
    case TReadProblem::ZeroByte:
    case TReadProblem::FieldBreak:
    case TReadProblem::ExtraFields:
    // A number read as far as its digits go, or a backslash that is no escape: what the reader
    // passed over is not written back either.
    case TReadProblem::NoDigits:
    case TReadProblem::TextAfterDigits:
    case TReadProblem::Over32Bits:
    case TReadProblem::OverWidth:
    case TReadProblem::LoneBackslash:
    case TReadProblem::DroppedBackslash:
      lines_.emplace_back(note.Line, TLeftoverKind::PartlyRead);
      break;
    case TReadProblem::TooFewFields: lines_.emplace_back(note.Line, TLeftoverKind::NotRule); break;
    case TReadProblem::Replaces:
      // A rule from before this file (a merge) is no line of it.
      if (note.EarlierLine > 0) lines_.emplace_back(note.EarlierLine, TLeftoverKind::Replaced);
      break;
    case TReadProblem::TextAfterEnd:
      after_end_.Lines += static_cast<int>(note.Count);
      if (after_end_.FirstLine == 0) after_end_.FirstLine = note.Line;
      break;
    case TReadProblem::EmptyNumber: break;  // written back as 0: nothing of the line is lost
  }
}

TLeftovers TLeftoverCounter::Result() const {
  std::vector<std::pair<int, TLeftoverKind>> lines = lines_;
  // Each line once, for its weightiest reason.
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : Weight(a.second) > Weight(b.second);
  });
  lines.erase(std::unique(lines.begin(), lines.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              lines.end());
  TLeftovers out;
  for (const auto& [line, kind] : lines) {
    TLeftoverGroup& group = out.Groups[static_cast<size_t>(kind)];
    if (group.Lines++ == 0) group.FirstLine = line;
  }
  out.Groups[static_cast<size_t>(TLeftoverKind::AfterEndMark)] = after_end_;
  out.Lines = static_cast<int>(lines.size()) + after_end_.Lines;
  if (!lines.empty()) {
    out.FirstLine = lines.front().first;
  } else if (after_end_.Lines > 0) {
    out.FirstLine = after_end_.FirstLine;
  }
  return out;
}

}  // namespace hol
