// Tests of single bytes of the program's texts (code page 932) and the one cut every reader of
// a line makes: nothing after a 0x00 byte counts.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace hol {

// True for a code page 932 lead byte (0x81-0x9F, 0xE0-0xFC), the first of a two-byte character.
constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True for a control byte a text may not keep when it is saved: 0x01-0x1F other than tab, LF
// and CR (which the field codec carries). Written bare, such a byte would end the field when
// the line is read back, and 0x1A would end the file.
constexpr bool IsStrayControlByte(unsigned char b) {
  return b >= 0x01 && b <= 0x1F && b != 0x09 && b != 0x0A && b != 0x0D;
}

// The text without its stray control bytes (IsStrayControlByte); the second byte of a two-byte
// character is never taken for one.
inline std::string WithoutStrayControlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(b) && i + 1 < text.size()) {
      out.append(text.substr(i, 2));
      ++i;
    } else if (!IsStrayControlByte(b)) {
      out.push_back(text[i]);
    }
  }
  return out;
}

// True for an ASCII decimal digit.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value 0..15 of a digit "0-9" or an upper-case "A-F" (the definition file's numbers); -1
// for any other byte.
constexpr int UpperHexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value 0..15 of a hexadecimal digit of either case; -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return UpperHexDigitValue(c);
}

// The text up to (not including) its first 0x00 byte; the whole text when it has none.
inline std::string_view BeforeZeroByte(std::string_view text) {
  const void* zero = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size());
  return zero == nullptr
             ? text
             : text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data()));
}

}  // namespace hol
