#include "common/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "common/text_bytes.h"
#include "common/utf8_text.h"

namespace hol {
namespace {

// One conversion descriptor per direction, opened on first use (the program is single-threaded,
// but the descriptors are thread_local so that tests or tools using threads stay safe).
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(cd_); }
  iconv_t get() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    return cd_;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
  thread_local Converter conv("CP932", "UTF-8");
  iconv_t cd = conv.get();
  std::string out;
  out.resize(utf8.size() + 8);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        size_t used = static_cast<size_t>(dst - out.data());
        out.resize(out.size() * 2 + 16);
        dst = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      throw std::invalid_argument("text cannot be written in code page 932");
    }
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

TCp932Conversion ConvertUtf8ToCp932(std::string_view utf8) {
  TCp932Conversion result;
  // Bytes that are not UTF-8 are named as such, before iconv could call them unmappable.
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8SequenceLength(utf8.substr(i));
    if (length == 0) {
      result.Failure = {i, std::string()};
      return result;
    }
    i += length;
  }
  thread_local Converter conv("CP932", "UTF-8");
  iconv_t cd = conv.get();
  std::string out(utf8.size() + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* dst = out.data();
  size_t out_left = out.size();
  while (in_left > 0) {
    if (iconv(cd, &in, &in_left, &dst, &out_left) != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) {
      const size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2 + 16);
      dst = out.data() + used;
      out_left = out.size() - used;
      continue;
    }
    const size_t offset = static_cast<size_t>(in - utf8.data());
    const size_t length = std::max<size_t>(Utf8SequenceLength(utf8.substr(offset)), 1);
    result.Failure = {offset, std::string(utf8.substr(offset, length))};
    return result;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  result.Text = std::move(out);
  return result;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  thread_local Converter conv("UTF-8", "CP932");
  std::string out;
  out.reserve(cp932.size() * 3 / 2 + 4);
  // Convert character by character so that one bad byte costs one U+FFFD and nothing else.
  size_t i = 0;
  const size_t n = cp932.size();
  while (i < n) {
    const unsigned char b = static_cast<unsigned char>(cp932[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const size_t len = (IsLeadByte(b) && i + 1 < n) ? 2 : 1;
    char buf[8];
    char* in = const_cast<char*>(cp932.data() + i);
    size_t inLeft = len;
    char* dst = buf;
    size_t outLeft = sizeof buf;
    iconv_t cd = conv.get();
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      out += "\xEF\xBF\xBD";
      i += 1;  // resynchronise on the next byte
      continue;
    }
    out.append(buf, static_cast<size_t>(dst - buf));
    i += len;
  }
  return out;
}

std::string Sjis(std::string_view utf8) { return Utf8ToCp932(utf8); }

}  // namespace hol
