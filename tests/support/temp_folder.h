// A fresh temporary folder for one test, with a random name made anew until none has it, so that
// test runs sharing a machine never meet in it, and removed with everything in it when the
// object goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#ifndef _WIN32
#include "support/posix_files.h"
#endif

namespace hol::testing {

class TTempFolder {
 public:
  // Makes the folder <temp>/<prefix>-XXXXXX; throws when it cannot be made.
  explicit TTempFolder(const std::string& prefix = "holiday-test") {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937_64 random(std::random_device{}());
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = prefix + "-";
      for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
      std::error_code ec;
      // create_directory is false for a folder that exists: another name is tried.
      if (std::filesystem::create_directory(temp / name, ec)) {
        path_ = (temp / name).generic_string();
        return;
      }
      if (ec) break;
    }
    throw std::runtime_error("cannot make a temporary folder in " + temp.string());
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder.
  const std::string& Path() const { return path_; }
  // A path in the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
#ifndef _WIN32
  // A character device that takes whatever is written (see CopyOfNullDevice).
  std::string NullDevice() const { return CopyOfNullDevice(File("null-device")); }
#endif

  // Writes bytes to a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string file = File(name);
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::string path_;
};

}  // namespace hol::testing
