// Code page 932 by glibc's iconv ("CP932", Microsoft's table).
#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "common/cp932_system.h"

namespace hol::platform {
namespace {

// One conversion descriptor per direction and thread, opened on first use.
class TConverter {
 public:
  // iconv_open reports failure as (iconv_t)-1, not null; throwing here leaves the destructor
  // unrun, so no bad descriptor gets closed.
  TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~TConverter() { iconv_close(cd_); }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;
  iconv_t Get() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    return cd_;
  }

 private:
  iconv_t cd_;
};

}  // namespace

// On an unconvertible or incomplete UTF-8 sequence, failed_at receives the byte offset where iconv
// stopped and the result is nullopt.
std::optional<std::string> SystemUtf8ToCp932(std::string_view utf8, size_t& failed_at) {
  thread_local TConverter conv("CP932", "UTF-8");
  iconv_t cd = conv.Get();
  // The starting size usually suffices; the E2BIG branch below grows it otherwise.
  std::string out(utf8.size() + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* dst = out.data();
  size_t out_left = out.size();
  while (in_left > 0) {
    if (iconv(cd, &in, &in_left, &dst, &out_left) != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) {
      // Growing the string may move its buffer, so dst is rebuilt from the bytes already written;
      // e.g. 10 used of 18 grows to 52 with 42 left.
      const size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2 + 16);
      dst = out.data() + used;
      out_left = out.size() - used;
      continue;
    }
    // On EILSEQ or EINVAL, in points at the first byte not converted.
    failed_at = static_cast<size_t>(in - utf8.data());
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return out;
}

// Converts one code page 932 character; false when iconv rejects it or leaves part of it
// unconverted, and out is then left unchanged.
bool SystemCp932CharacterToUtf8(std::string_view character, std::string& out) {
  thread_local TConverter conv("UTF-8", "CP932");
  // The UTF-8 of one code page 932 character takes at most three bytes.
  char buf[8];
  char* in = const_cast<char*>(character.data());
  size_t in_left = character.size();
  char* dst = buf;
  size_t out_left = sizeof buf;
  if (iconv(conv.Get(), &in, &in_left, &dst, &out_left) == static_cast<size_t>(-1) || in_left != 0)
    return false;
  out.append(buf, static_cast<size_t>(dst - buf));
  return true;
}

}  // namespace hol::platform
