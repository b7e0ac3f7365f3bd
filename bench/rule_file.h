// What the benchmarks share: a temporary folder and a generated definition file of many rules.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "common/cp932.h"
#include "common/safe_file.h"
#include "rules/number_text.h"
#include "rules/rule_codes.h"
#include "textfiles/field_codec.h"

namespace hol::bench {

// A temporary folder removed at the end of a benchmark.
class TTempDir {
 public:
  TTempDir() {
    // A name nobody else has: a folder that exists already is never taken over.
    std::random_device random;
    for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
      const std::filesystem::path candidate =
          std::filesystem::temp_directory_path() / ("holiday-bench-" + std::to_string(random()));
      std::error_code ec;
      if (std::filesystem::create_directory(candidate, ec)) path_ = candidate;
    }
    if (path_.empty()) std::abort();
  }
  ~TTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  // The folder.
  std::string Path() const { return path_.string(); }
  // A file in the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes a definition file of n distinct rules of every kind, with Japanese names and comments.
inline void WriteRuleFile(const std::string& path, int n) {
  static const std::string prefixes[] = {hol::Sjis("記念日"),     hol::Sjis("誕生日"),
                                         hol::Sjis("定例会議"),   hol::Sjis("ごみ収集"),
                                         hol::Sjis("カレンダー"), hol::Sjis("春分の日"),
                                         hol::Sjis("打ち合わせ"), "Event"};
  static const std::string comment = hol::EscapeField(hol::Sjis("備考 コメント,カンマ入り"));
  std::string text;
  for (int i = 0; i < n; ++i) {
    const uint32_t u = static_cast<uint32_t>(i);
    const uint32_t attr =
        ((u % 8) << 28) | ((u % 4) << 26) | ((u % 3) << 20) | ((u * 7 % 4096) << 8);
    const uint32_t daySpec = (u % 5 == 0) ? (0x80000000u | ((u % 7) << 28) | (u % 32))
                                          : hol::DayBit(static_cast<int>(u % 31) + 1);
    text += hol::NumberText(attr, 16) + ',' +
            hol::NumberText(hol::MonthBit(static_cast<int>(u % 12) + 1), 16) + ',' +
            hol::NumberText(daySpec, 16) + ',' + hol::NumberText(u % 128, 2) + ',' +
            std::to_string(190001 + (u % 100) * 100) + ",999900," +
            hol::NumberText(u % 4 == 0 ? 0xC0000003u : 0, 16) + ',' + prefixes[u % 8] +
            std::to_string(i) + ',' + (u % 3 == 0 ? comment : std::string()) + "\r\n";
  }
  hol::WriteFileAtomically(path, text);
}

}  // namespace hol::bench
