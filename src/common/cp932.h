// Conversion between code page 932 (Shift-JIS) byte strings and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hol {

// Every text that goes from Unicode to code page 932 (typed into a window, imported, read from an
// iCalendar file) goes through ConvertUtf8ToCp932 or the functions built on it. Besides the code
// page's own table it takes the JIS forms that input methods and other converters give for
// characters the code page writes otherwise: U+301C WAVE DASH (0x8160), U+2016 DOUBLE VERTICAL
// LINE (0x8161), U+2212 MINUS SIGN (0x817C), U+00A2 CENT SIGN (0x8191), U+00A3 POUND SIGN
// (0x8192), U+00AC NOT SIGN (0x81CA) and U+2014 EM DASH (0x815C). Read back, those bytes give
// the code page's own characters (U+FF5E, U+2225, U+FF0D, U+FFE0, U+FFE1, U+FFE2, U+2015).

// Converts UTF-8 to code page 932; throws std::invalid_argument, whose message is
// Cp932FailureMessage of the failure, when a character has no form.
std::string Utf8ToCp932(std::string_view utf8);

// Where a UTF-8 text cannot become code page 932.
struct TCp932Failure {
  size_t Offset = 0;      // byte offset in the UTF-8 text
  std::string Character;  // the character code page 932 has no form for (UTF-8); empty when the
                          // bytes there are not UTF-8
};

// A UTF-8 text in code page 932, or why it cannot be.
struct TCp932Conversion {
  std::optional<std::string> Text;  // nothing when the text cannot be converted
  TCp932Failure Failure;            // the first failure, when Text is nothing
};

// Converts UTF-8 to code page 932, naming the first character (or invalid bytes) it fails on.
TCp932Conversion ConvertUtf8ToCp932(std::string_view utf8);

// The message for a text that cannot be stored, naming its character (UTF-8):
// "「𠮷」はシフトJISで保存できません", or for bytes that are not UTF-8
// "UTF-8 として読めないバイトがあります".
std::string Cp932FailureMessage(const TCp932Failure& failure);

// A UTF-8 text in code page 932 with the characters the code page has no form for written in
// their nearest forms.
struct TCp932Nearest {
  std::optional<std::string> Text;  // nothing when the text holds bytes that are not UTF-8
  bool Changed = false;             // a character was written in another form
};

// Converts UTF-8 to code page 932 as ConvertUtf8ToCp932 does, writing each character (with the
// combining marks after it) that has no form in its nearest form instead: the system's
// compatibility form or plain letters (cp932_system.h: "ō" gives "o", "ﬁ" gives "fi"), else
// "〓" (0x81AC) for each character still without a form. Imports take the texts of their rules
// this way, so that no line is lost for a letter.
TCp932Nearest ConvertUtf8ToCp932Nearest(std::string_view utf8);

// The mark written for a character that has no form and no nearest form: 〓 (U+3013).
inline constexpr std::string_view kNoFormMark = "\x81\xAC";

// Converts code page 932 to UTF-8; bytes that are not valid code page 932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// A literal text of the program in code page 932 (the argument is UTF-8 source text).
// Cheap enough for tables built once; do not call it in hot loops.
std::string Sjis(std::string_view utf8);

}  // namespace hol
