#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <utility>

#include "common/errors.h"
#include "common/safe_file.h"
#include "common/save_steps.h"

namespace hol {
namespace {

std::string Reason(int err) { return std::strerror(err); }

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The letters of the six-character tail of a temporary file's name (those of mkstemp too).
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kNameTail = 6;

// Temporary files of a save older than this are left over from a save that never ended.
constexpr int64_t kStaleSeconds = 60;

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

// True for the name of one of our temporary files: the prefix and six letters or digits.
bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryFilePrefix.size() + kNameTail) return false;
  if (name.substr(0, kTemporaryFilePrefix.size()) != kTemporaryFilePrefix) return false;
  for (const char c : name.substr(kTemporaryFilePrefix.size())) {
    if (kNameLetters.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// Removes our temporary files in a folder that are older than a minute; a save that was killed
// left them. Whatever cannot be removed stays: this is tidying, never a reason to fail a save.
void RemoveStaleTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat st {};
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode)) continue;
    if (now.tv_sec - st.st_mtim.tv_sec <= kStaleSeconds) continue;
    ::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// Creates a new temporary file beside the target with the given mode (the umask applies);
// throws EInOutError naming the target.
TTemporaryFile CreateTemporaryFile(const std::string& folder, const std::string& target,
                                   mode_t mode) {
  thread_local std::mt19937_64 random(std::random_device{}() ^
                                      (static_cast<uint64_t>(::getpid()) << 32) ^
                                      static_cast<uint64_t>(std::time(nullptr)));
  std::string name = folder + "/" + std::string(kTemporaryFilePrefix) + std::string(kNameTail, 'X');
  const size_t tail = name.size() - kNameTail;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = 0; i < kNameTail; ++i)
      name[tail + i] = kNameLetters[random() % kNameLetters.size()];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return TTemporaryFile(name, fd);
    if (errno != EEXIST) throw EInOutError(target, Reason(errno));
  }
  throw EInOutError(target, Reason(EEXIST));
}

// Flushes a file or a folder to disk and tells the save observer; false when that fails.
bool FlushToDisk(int fd, TSaveStep step) {
  if (::fsync(fd) != 0) return false;
  ReportSaveStep(step);
  return true;
}

// Writes all of content to fd; throws EInOutError naming path.
void WriteAll(int fd, std::string_view content, const std::string& path) {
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
}

// Where a save to a path whose links lead nowhere creates its file: the end of the chain of
// links (or the path itself when it is no link).
std::string EndOfLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) throw EInOutError(path, Reason(errno));
    link.resize(static_cast<size_t>(n));
    at = link.empty() || link[0] == '/' ? link : DirectoryOf(at) + "/" + link;
  }
  throw EInOutError(path, Reason(ELOOP));
}

// The real path of an existing file (links and "." and ".." resolved), or the path as given when
// it cannot be found.
std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string result(real);
  std::free(real);
  return result;
}

// Writes content straight into something that is no regular file (a device, a FIFO); returns
// false, having written nothing, when a regular file stands there after all.
bool WriteInPlace(const std::string& path, std::string_view content) {
  TOpenFile file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (file.Fd() < 0) throw EInOutError(path, Reason(errno));
  struct stat st {};
  if (::fstat(file.Fd(), &st) != 0) throw EInOutError(path, Reason(errno));
  if (S_ISREG(st.st_mode)) return false;  // replaced since it was looked at
  WriteAll(file.Fd(), content, path);
  if (const int err = file.Close(); err != 0) throw EInOutError(path, Reason(err));
  return true;
}

// Replaces the regular file target (a new file when none exists there) by content, through a
// temporary file in its folder; errors name path, the file the caller gave.
void ReplaceFile(const std::string& path, const std::string& target, std::string_view content) {
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && ::access(target.c_str(), W_OK) != 0) throw EInOutError(path, Reason(errno));
  const std::string folder = DirectoryOf(target);
  RemoveStaleTemporaryFiles(folder);
  // A new file is created with the mode the umask allows; the copy of an old one starts private
  // and gets the old file's owner and mode before anything can see it under the old name.
  TTemporaryFile temporary = CreateTemporaryFile(folder, path, exists ? 0600 : 0666);
  const int fd = temporary.File().Fd();
  if (exists) {
    // Owner and group only where the process may give them (root, or a group of the user's).
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // The file becomes the saving user's, as any new file would.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) throw EInOutError(path, Reason(errno));
  }
  WriteAll(fd, content, path);
  if (!FlushToDisk(fd, TSaveStep::FlushedFile)) throw EInOutError(path, Reason(errno));
  if (const int err = temporary.File().Close(); err != 0) throw EInOutError(path, Reason(err));
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0)
    throw EInOutError(path, Reason(errno));
  temporary.Keep();
  ReportSaveStep(TSaveStep::Replaced);
  // Make the rename itself durable.
  TOpenFile dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Fd() >= 0) FlushToDisk(dir.Fd(), TSaveStep::FlushedFolder);
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsOtherThanFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::optional<TFileStamp> FileStampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return TFileStamp{st.st_dev, st.st_ino, static_cast<int64_t>(st.st_size),
                    static_cast<int64_t>(st.st_mtim.tv_sec),
                    static_cast<int64_t>(st.st_mtim.tv_nsec)};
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
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && WriteInPlace(path, content)) return;
    ReplaceFile(path, RealPath(path), content);
    return;
  }
  if (errno != ENOENT) throw EInOutError(path, Reason(errno));
  ReplaceFile(path, EndOfLinks(path), content);
}

}  // namespace hol
