#include "common/cp932.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/cp932_system.h"
#include "common/text_bytes.h"
#include "common/utf8_text.h"

namespace hol {
namespace {

// A character the code page's table has no form for, and the bytes the JIS tables give it.
struct TJisForm {
  std::string_view Utf8;
  std::string_view Cp932;
};

constexpr TJisForm kJisForms[] = {
    {"\xE3\x80\x9C", "\x81\x60"},  // U+301C WAVE DASH
    {"\xE2\x80\x96", "\x81\x61"},  // U+2016 DOUBLE VERTICAL LINE
    {"\xE2\x88\x92", "\x81\x7C"},  // U+2212 MINUS SIGN
    {"\xC2\xA2", "\x81\x91"},      // U+00A2 CENT SIGN
    {"\xC2\xA3", "\x81\x92"},      // U+00A3 POUND SIGN
    {"\xC2\xAC", "\x81\xCA"},      // U+00AC NOT SIGN
    {"\xE2\x80\x94", "\x81\x5C"},  // U+2014 EM DASH
};

// The code page 932 bytes of a JIS form that begins text, or nothing.
std::string_view JisFormAt(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead != 0xC2 && lead != 0xE2 && lead != 0xE3) return {};
  for (const TJisForm& form : kJisForms) {
    if (text.substr(0, form.Utf8.size()) == form.Utf8) return form.Cp932;
  }
  return {};
}

// NearestFormOf, worked out.
std::string NearestFormWithoutMemory(std::string_view character) {
  const std::string nearest = platform::SystemNearestForm(character);
  if (TCp932Conversion whole = ConvertUtf8ToCp932(nearest); whole.Text && !whole.Text->empty())
    return std::move(*whole.Text);
  std::string out;
  for (size_t i = 0; i < nearest.size();) {
    const size_t length = std::max<size_t>(1, Utf8SequenceLength(nearest.substr(i)));
    TCp932Conversion one = ConvertUtf8ToCp932(nearest.substr(i, length));
    out += one.Text ? *one.Text : std::string(kNoFormMark);
    i += length;
  }
  return out.empty() ? std::string(kNoFormMark) : out;
}

// The code point of the well-formed UTF-8 character at the start of text (of length bytes).
char32_t CodePointOf(std::string_view text, size_t length) {
  const auto byte = [&](size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
  };
  if (length == 1) return byte(0);
  char32_t c = byte(0) & (0x7Fu >> length);
  for (size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3Fu);
  return c;
}

// True for a combining mark, which belongs to the character before it: the combining
// diacritical marks and their supplements, those for symbols and half marks, and the kana
// voicing marks.
bool IsCombiningMark(std::string_view text) {
  const size_t length = Utf8SequenceLength(text);
  if (length < 2) return false;
  const char32_t c = CodePointOf(text, length);
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F) || c == 0x3099 || c == 0x309A;
}

// The end of the character at pos of well-formed UTF-8 and of the combining marks after it.
size_t EndOfCharacterWithMarks(std::string_view utf8, size_t pos) {
  pos += Utf8SequenceLength(utf8.substr(pos));
  while (pos < utf8.size() && IsCombiningMark(utf8.substr(pos)))
    pos += Utf8SequenceLength(utf8.substr(pos));
  return pos;
}

// The code page 932 form of a character (with its marks) that has none of its own: its nearest
// form, with 〓 for every character of that still without a form.
std::string NearestFormOf(std::string_view character) {
  // The same few letters come again and again in a file: each is looked up once per thread.
  constexpr size_t kRemembered = 4096;
  thread_local std::unordered_map<std::string, std::string> remembered;
  const std::string key(character);
  if (const auto found = remembered.find(key); found != remembered.end()) return found->second;
  if (remembered.size() >= kRemembered) remembered.clear();
  std::string form = NearestFormWithoutMemory(character);
  remembered.emplace(key, form);
  return form;
}

}  // namespace

TCp932Conversion ConvertUtf8ToCp932(std::string_view utf8) {
  TCp932Conversion result;
  std::string out;
  out.reserve(utf8.size());
  // The text goes to the system's table in runs between the JIS forms.
  size_t run = 0;
  auto convert_run = [&](size_t end) {
    if (end == run) return true;
    size_t failed_at = 0;
    std::optional<std::string> part =
        platform::SystemUtf8ToCp932(utf8.substr(run, end - run), failed_at);
    if (part) {
      out += *part;
      return true;
    }
    const size_t offset = run + failed_at;
    result.Failure = {offset,
                      std::string(utf8.substr(offset, Utf8SequenceLength(utf8.substr(offset))))};
    return false;
  };
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8SequenceLength(utf8.substr(i));
    if (length == 0) {
      // Bytes that are not UTF-8 are named as such, not as a character without a form.
      result.Failure = {i, std::string()};
      return result;
    }
    if (length > 1) {
      if (const std::string_view jis = JisFormAt(utf8.substr(i)); !jis.empty()) {
        if (!convert_run(i)) return result;
        out += jis;
        run = i + length;
      }
    }
    i += length;
  }
  if (!convert_run(utf8.size())) return result;
  result.Text = std::move(out);
  return result;
}

TCp932Nearest ConvertUtf8ToCp932Nearest(std::string_view utf8) {
  // The text goes in pieces of about kPiece bytes, each ending after a character and its marks,
  // so that a text with many characters without a form costs no more than a short piece each.
  constexpr size_t kPiece = 256;
  TCp932Nearest result;
  if (utf8.size() > kPiece) {
    TCp932Conversion whole = ConvertUtf8ToCp932(utf8);
    if (whole.Text) {
      result.Text = std::move(whole.Text);
      return result;
    }
  }
  if (!IsUtf8(utf8)) return result;
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t end = i;
    while (end < utf8.size() && end - i < kPiece) end = EndOfCharacterWithMarks(utf8, end);
    const std::string_view piece = utf8.substr(i, end - i);
    TCp932Conversion converted = ConvertUtf8ToCp932(piece);
    if (converted.Text) {
      out += *converted.Text;
      i = end;
      continue;
    }
    // The character that failed with its marks, from its base when the failure is a mark.
    const size_t failed = converted.Failure.Offset;
    size_t base = 0;
    for (size_t next = EndOfCharacterWithMarks(piece, 0); next <= failed;
         next = EndOfCharacterWithMarks(piece, base)) {
      base = next;
    }
    out += *ConvertUtf8ToCp932(piece.substr(0, base)).Text;
    const size_t after = EndOfCharacterWithMarks(piece, base);
    out += NearestFormOf(piece.substr(base, after - base));
    result.Changed = true;
    i += after;
  }
  result.Text = std::move(out);
  return result;
}

std::string Cp932FailureMessage(const TCp932Failure& failure) {
  if (failure.Character.empty()) return "UTF-8 として読めないバイトがあります";
  return "「" + failure.Character + "」はシフトJISで保存できません";
}

std::string Utf8ToCp932(std::string_view utf8) {
  TCp932Conversion converted = ConvertUtf8ToCp932(utf8);
  if (!converted.Text) throw std::invalid_argument(Cp932FailureMessage(converted.Failure));
  return std::move(*converted.Text);
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size() * 3 / 2 + 4);
  // Character by character, so that one bad byte costs one U+FFFD and nothing else.
  size_t i = 0;
  const size_t n = cp932.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const size_t length = (IsLeadByte(b) && i + 1 < n) ? 2 : 1;
    // One byte above 0x7F is a character only as half-width katakana (0xA1-0xDF): the bytes some
    // tables give private characters (0x80, 0xA0, 0xFD-0xFF) are invalid on every system.
    const bool character = length == 2 || (b >= 0xA1 && b <= 0xDF);
    if (character && platform::SystemCp932CharacterToUtf8(cp932.substr(i, length), out)) {
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += 1;  // resynchronise on the next byte
    }
  }
  return out;
}

std::string Sjis(std::string_view utf8) { return Utf8ToCp932(utf8); }

}  // namespace hol
