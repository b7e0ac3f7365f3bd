#include "common/search_fold.h"

#include <algorithm>

#include "common/japanese_collator.h"

namespace hol {

void TSearchFolder::AppendFolded(std::string_view cp932, std::string& out) {
  const std::string_view text = CollationHead(cp932, kMaxFoldedBytes);
  // Plain ASCII: both systems only lower its capitals (nothing in it is wide, kana or dropped).
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return;
  }
  AppendSystemFolded(text, out);
}

std::string TSearchFolder::Fold(std::string_view cp932) {
  std::string out;
  AppendFolded(cp932, out);
  return out;
}

}  // namespace hol
