// A fresh temporary folder for one test, made by mkdtemp so that test runs sharing a machine
// never meet in it, and removed with everything in it when the object goes.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace hol::testing {

class TTempFolder {
 public:
  // Makes the folder <temp>/<prefix>-XXXXXX; throws when it cannot be made.
  explicit TTempFolder(const std::string& prefix = "holiday-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    path_ = pattern;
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
  // A character device that takes whatever is written: a copy of /dev/null made in the folder
  // when the process may make devices (root), else /dev/null itself, which such a process cannot
  // replace either. A test of a faulty writer then never replaces the machine's /dev/null.
  std::string NullDevice() const {
    const std::string device = File("null-device");
    struct stat st {};
    if (::lstat(device.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) return device;
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
      const int fd = ::open(device.c_str(), O_WRONLY);
      if (fd >= 0) {
        ::close(fd);
        return device;
      }
      ::unlink(device.c_str());  // a folder whose devices do not open
    }
    return "/dev/null";
  }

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
