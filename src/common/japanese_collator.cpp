/*
 * Cuts code page 932 text for sort keys without splitting two-byte characters.
 */
#include "common/japanese_collator.h"

#include <algorithm>

#include "common/text_bytes.h"

namespace hol {

std::string_view CollationHead(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t cut = 0;
  while (cut < limit) cut += IsLeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
  // A lead byte at limit-1 takes cut to limit+1; min keeps a lone lead byte at the very end within
  // the text.
  return text.substr(0, std::min(cut, text.size()));
}

}  // namespace hol
