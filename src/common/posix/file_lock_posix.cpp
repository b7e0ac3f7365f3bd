#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/errors.h"
#include "common/file_lock.h"

namespace hol {
namespace {

// True when fd is the file that stands at path now.
bool StandsAt(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

TFileLock::TFileLock(const std::string& path) : path_(path) {
  for (;;) {
    created_ = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOENT) {
      // Behind a link that leads nowhere yet, the file is made where the link leads.
      fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
      created_ = fd >= 0;
    }
    if (fd < 0) throw EInOutError(path, std::strerror(errno));
    int locked = 0;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      const int err = errno;
      ::close(fd);
      throw EInOutError(path, std::strerror(err));
    }
    // The holder before may have replaced or removed the file while this one waited.
    if (StandsAt(fd, path)) {
      handle_ = fd;
      return;
    }
    ::close(fd);
  }
}

TFileLock::~TFileLock() {
  const int fd = static_cast<int>(handle_);
  struct stat held {};
  if (created_ && StandsAt(fd, path_) && ::fstat(fd, &held) == 0 && held.st_size == 0) {
    // Nothing was saved: leave no empty file behind (the file, not a link that leads to it).
    if (char* real = ::realpath(path_.c_str(), nullptr)) {
      ::unlink(real);
      std::free(real);
    }
  }
  ::close(fd);
}

}  // namespace hol
