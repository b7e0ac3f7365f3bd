/*
 * Writes JSON string and colour literals directly into an output string, without temporary
 * strings.
 */
#include "cli/json_text.h"

namespace hol {

// Bytes 0x80 and above pass through unchanged, so UTF-8 sequences stay intact. Runs of plain bytes
// between escapes are copied with one append each.
void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t run = 0;  // start of the current run of plain bytes
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // DEL (0x7F) is escaped along with the bytes below 0x20, the quote and the backslash.
    if (c >= 0x20 && c != '"' && c != '\\' && c != 0x7F) continue;
    out.append(utf8.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
  }
  out.append(utf8.data() + run, utf8.size() - run);
  out.push_back('"');
}

// The low byte is red, so 0x000000FF gives "#FF0000" and 0x00FF0000 gives "#0000FF".
void AppendJsonColor(std::string& out, uint32_t color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const unsigned r = color & 0xFF;
  const unsigned g = (color >> 8) & 0xFF;
  const unsigned b = (color >> 16) & 0xFF;
  // Nine characters with no terminator; `sizeof text` appends exactly those nine.
  const char text[9] = {'"',          '#',          kHex[r >> 4], kHex[r & 15], kHex[g >> 4],
                        kHex[g & 15], kHex[b >> 4], kHex[b & 15], '"'};
  out.append(text, sizeof text);
}

}  // namespace hol
