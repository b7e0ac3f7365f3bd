// Helpers shared by the fuzz targets: property checks that abort with a message, scratch files,
// and the byte classes of the field codec.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace hol::fuzz {

// The scratch folders of this process: an abort runs no destructor, so Fail removes them.
inline std::vector<std::string>& ScratchFolders() {
  static std::vector<std::string> folders;
  return folders;
}

// Prints what failed, removes the scratch folders and aborts, so that libFuzzer (or the replay
// test) reports the input.
[[noreturn]] inline void Fail(const char* file, int line, const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n%s\n", file, line, what, detail.c_str());
  std::fflush(stderr);
  for (const std::string& folder : ScratchFolders()) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::abort();
}

// Checks a property of the code under test; the detail is built only on failure.
#define FUZZ_CHECK(cond, detail)                                         \
  do {                                                                   \
    if (!(cond)) ::hol::fuzz::Fail(__FILE__, __LINE__, #cond, (detail)); \
  } while (0)

// Printable form of a byte string: ASCII graphics as they are, other bytes as \xHH.
inline std::string Show(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c >= 0x21 && c < 0x7F && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out + "\"";
}

// Printable form of a list of byte strings.
inline std::string Show(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Show(items[i]);
  return out + "]";
}

// The fuzzer's input as a byte string.
inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A file in a memory-backed folder when there is one, removed when the process ends.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& stem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const std::string id = std::to_string(std::random_device{}());  // one folder a process
    dir /= "holiday-fuzz-" + id;
    fs::create_directories(dir, ec);
    dir_ = dir.string();
    path_ = (dir / stem).string();
    ScratchFolders().push_back(dir_);
  }
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    std::filesystem::remove(dir_, ec);  // only succeeds once the folder is empty
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Replaces the file's content.
  void Write(std::string_view bytes) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) Fail(__FILE__, __LINE__, "scratch file", path_);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
      Fail(__FILE__, __LINE__, "scratch write", path_);
    }
    std::fclose(f);
  }
  // Removes the file.
  void Remove() const {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

// Lead byte of a two-byte code page 932 character.
inline bool Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A byte that may follow a lead byte in well-formed code page 932 text.
inline bool Trail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Well-formed code page 932 without a 0x00 byte: every lead byte is followed by a trail byte.
inline bool WellFormed(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    if (Lead(c)) {
      if (i + 1 >= s.size() || !Trail(static_cast<unsigned char>(s[i + 1]))) return false;
      ++i;
    }
  }
  return true;
}

// A free text that comes back unchanged through EscapeField, a comma-separated line of a
// text file, the comma-text split and UnescapeField: well-formed, no control byte other than
// tab and CR LF pairs (the codec drops a lone CR and turns a lone LF into CR LF; any other
// control byte ends the field when the line is split, and 0x1A would end the file).
inline bool Carriable(std::string_view s) {
  if (!WellFormed(s)) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (Lead(c)) {
      ++i;
      continue;
    }
    if (c == '\r') {
      if (i + 1 >= s.size() || s[i + 1] != '\n') return false;
      ++i;
      continue;
    }
    if (c == '\n') return false;  // not preceded by CR (a pair was stepped over above)
    if (c < 0x20 && c != '\t') return false;
  }
  return true;
}

}  // namespace hol::fuzz
