#include "common/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "common/errors.h"

namespace hol {
namespace {

std::string Reason(int err) { return std::strerror(err); }

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// An open file descriptor, closed when the holder goes (or earlier by Close).
class TOpenFile {
 public:
  explicit TOpenFile(int fd) : fd_(fd) {}
  ~TOpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;

  int Fd() const { return fd_; }

  // Closes the file; the system's error number when that fails, else 0.
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The temporary file a save writes: closed and removed when the holder goes, unless Keep was
// called after the rename that made it the target. Every error path of a save therefore leaves
// nothing behind by throwing.
class TTemporaryFile {
 public:
  TTemporaryFile(std::string path, int fd) : path_(std::move(path)), file_(fd) {}
  ~TTemporaryFile() {
    if (!kept_) {
      file_.Close();
      ::unlink(path_.c_str());
    }
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  TOpenFile& File() { return file_; }
  // The file has become the target: nothing to remove any more.
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  TOpenFile file_;
  bool kept_ = false;
};

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadWholeFile(const std::string& path) {
  TOpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Fd() < 0) throw EInOutError(path, Reason(errno));
  std::string data;
  struct stat st {};
  if (::fstat(file.Fd(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    data.reserve(static_cast<size_t>(st.st_size));
  }
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.Fd(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(path, Reason(errno));
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  return data;
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
  std::string name = DirectoryOf(path) + "/.holiday-save-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw EInOutError(path, Reason(errno));
  TTemporaryFile temporary(std::move(name), fd);
  // Keep the permissions of the file being replaced; a new file gets the usual 0644.
  struct stat st {};
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) throw EInOutError(path, Reason(errno));
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(path, Reason(errno));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) throw EInOutError(path, Reason(errno));
  if (const int err = temporary.File().Close(); err != 0) throw EInOutError(path, Reason(err));
  if (::rename(temporary.Path().c_str(), path.c_str()) != 0) throw EInOutError(path, Reason(errno));
  temporary.Keep();
  // Make the rename itself durable.
  TOpenFile folder(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Fd() >= 0) ::fsync(folder.Fd());
}

}  // namespace hol
