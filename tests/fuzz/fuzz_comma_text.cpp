// The comma-text split and join of a string list.
//
// The input is used twice: split as one line, and cut at its 0x00 bytes into a list of items.
// What must hold, for every list of well-formed items (no 0x00, no lead byte without a valid
// second byte) and so also for whatever a split returns:
// - splitting the joined list gives back its items, except that a final empty item of a list of
//   two or more is lost (the join writes "a," for the items a and empty, which reads as one item).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "textfiles/field_codec.h"

namespace {

using hol::fuzz::Show;

void CheckJoinThenSplit(const std::vector<std::string>& items) {
  for (const auto& item : items) {
    if (!hol::fuzz::WellFormed(item)) return;
  }
  std::vector<std::string> expected = items;
  if (expected.size() >= 2 && expected.back().empty()) expected.pop_back();

  const std::string line = hol::JoinCommaText(items);
  const std::vector<std::string> back = hol::SplitCommaText(line);
  FUZZ_CHECK(back == expected, "items " + Show(items) + " joined " + Show(line) + " split into " + Show(back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = hol::fuzz::AsText(data, size);

  // Any line splits without failing; its items, joined and split again, come back.
  const std::vector<std::string> items = hol::SplitCommaText(text);
  for (const auto& item : items) {
    FUZZ_CHECK(item.size() <= text.size(), "line " + Show(text) + " gave " + Show(items));
  }
  CheckJoinThenSplit(items);

  // The input cut at 0x00 bytes as a list of items.
  std::vector<std::string> list;
  if (!text.empty()) {
    size_t start = 0;
    for (;;) {
      const size_t nul = text.find('\0', start);
      list.emplace_back(text.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
      if (nul == std::string_view::npos) break;
      start = nul + 1;
    }
  }
  CheckJoinThenSplit(list);
  return 0;
}
