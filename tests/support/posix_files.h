// What tests of files need from a POSIX system that the program itself never asks for.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

namespace hol::testing {

// A character device that takes whatever is written: a copy of /dev/null made at device when the
// process may make devices (root), else /dev/null itself, which such a process cannot replace
// either. A test of a faulty writer then never replaces the machine's /dev/null.
inline std::string CopyOfNullDevice(const std::string& device) {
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

// Sets the mode bits of a file; false when that fails.
inline bool SetMode(const std::string& path, unsigned mode) {
  return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

// The mode bits (07777) of a file, or -1 when it cannot be looked at.
inline int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// True when the process runs as root, whom modes do not stop.
inline bool RunningAsRoot() { return ::geteuid() == 0; }

// Makes a named pipe (FIFO) readable and writable by its owner; false when that fails.
inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Makes link a symbolic link to target; false when that fails.
inline bool MakeSymlink(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0;
}

// Makes to a second name (hard link) of the file from; false when that fails.
inline bool MakeHardLink(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0;
}

}  // namespace hol::testing
