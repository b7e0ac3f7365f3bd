// EscapeField and UnescapeField on arbitrary bytes.
//
// What must hold:
// - UnescapeField(EscapeField(t)) gives t back without the bytes the codec drops: a CR is
//   removed, a LF comes back as CR LF, the second byte of a two-byte character passes untouched,
//   and a 0x00 (at a character's start) is removed and ends the escaping, the rest being copied
//   as it is.
// - The escaped part holds no comma, blank, double quote, tab, CR or LF at a character's start,
//   so a carriable text survives the comma-text split as one item.
// - UnescapeField never lengthens its input, whatever it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "textfiles/field_codec.h"

namespace {

using hol::fuzz::Lead;
using hol::fuzz::Show;

// What escaping then unescaping leaves of a text without a 0x00 at a character's start.
std::string CodecImage(std::string_view t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (Lead(c)) {
      out += t.substr(i, 2);
      ++i;
    } else if (c == '\r') {
      // dropped
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Position of the first 0x00 at a character's start, or npos.
size_t FirstNul(std::string_view t) {
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == 0) return i;
    if (Lead(c)) ++i;
  }
  return std::string_view::npos;
}

// True when the escaped text holds a byte the comma-text split or the line reader would act on.
bool HasFieldBreaker(std::string_view e) {
  for (size_t i = 0; i < e.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(e[i]);
    if (Lead(c)) {
      ++i;
      continue;
    }
    if (c == ',' || c == ' ' || c == '"' || c == '\t' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = hol::fuzz::AsText(data, size);

  // Unescaping arbitrary bytes: never longer than its input.
  const std::string plain = hol::UnescapeField(text);
  FUZZ_CHECK(plain.size() <= text.size(), "input " + Show(text) + " gave " + Show(plain));

  const std::string escaped = hol::EscapeField(text);
  FUZZ_CHECK(escaped.size() <= 2 * text.size(), "input " + Show(text) + " gave " + Show(escaped));

  const size_t nul = FirstNul(text);
  if (nul == std::string_view::npos) {
    FUZZ_CHECK(!HasFieldBreaker(escaped), "input " + Show(text) + " escaped to " + Show(escaped));
    const std::string back = hol::UnescapeField(escaped);
    FUZZ_CHECK(back == CodecImage(text), "input " + Show(text) + " escaped " + Show(escaped) + " came back " +
                                             Show(back) + ", expected " + Show(CodecImage(text)));
    if (hol::fuzz::Carriable(text) && !escaped.empty()) {
      const auto items = hol::SplitCommaText(escaped);
      FUZZ_CHECK(items.size() == 1 && items[0] == escaped, "escaped " + Show(escaped) + " split into " + Show(items));
    }
  } else {
    // Escaping stops at the 0x00: the part before it is escaped, the rest is copied unchanged.
    const std::string head = hol::EscapeField(text.substr(0, nul));
    const std::string_view rest = text.substr(nul + 1);
    FUZZ_CHECK(escaped.size() == head.size() + rest.size() && escaped.compare(0, head.size(), head) == 0 &&
                   std::string_view(escaped).substr(head.size()) == rest,
               "input " + Show(text) + " escaped to " + Show(escaped));
  }
  return 0;
}
