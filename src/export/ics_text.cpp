#include "export/ics_text.h"

#include <cstdio>

#include "common/date_serial.h"

namespace hol {
namespace {

constexpr size_t kMaxOctets = 75;

// 64-bit FNV-1a over a sequence of pieces.
class TFnv1a {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      hash_ ^= c;
      hash_ *= 0x100000001B3ull;
    }
  }
  void AddNumber(uint64_t value) {
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    Add(std::string_view(bytes, sizeof bytes));
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::string IcsEscapeText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\;"; break;
      case ',': out += "\\,"; break;
      case '\r':
        if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n': out += "\\n"; break;
      case '\t': out.push_back('\t'); break;
      default:
        if (c < 0x20 || c == 0x7F) break;  // not allowed in a TEXT value
        out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

void AppendIcsLine(std::string& out, std::string_view line) {
  size_t pos = 0;
  size_t room = kMaxOctets;  // octets allowed on the current physical line
  while (line.size() - pos > room) {
    size_t cut = pos + room;
    // Step back to the start of a UTF-8 character (never onto a continuation byte).
    while (cut > pos && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    if (cut == pos) cut = pos + room;  // not UTF-8 at all: cut where the room ends
    out.append(line.data() + pos, cut - pos);
    out += "\r\n ";
    pos = cut;
    room = kMaxOctets - 1;  // the leading blank of a continuation line counts
  }
  out.append(line.data() + pos, line.size() - pos);
  out += "\r\n";
}

std::string IcsDate(DateSerial date) {
  std::string text;
  AppendIsoDate(text, date, false);
  return text;
}

std::string IcsUid(uint32_t kind, uint32_t startYM, std::string_view name, DateSerial date) {
  TFnv1a fnv;
  fnv.AddNumber(kind);
  fnv.AddNumber(startYM);
  fnv.AddNumber(name.size());
  fnv.Add(name);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s-%016llx@holidef", IcsDate(date).c_str(),
                static_cast<unsigned long long>(fnv.Value()));
  return buf;
}

}  // namespace hol
