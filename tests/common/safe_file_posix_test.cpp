// Saving a file on a POSIX system whatever stands at its path: links, devices, FIFOs, modes,
// owners, files the user may not write, and temporary files left by a save that never ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "common/safe_file.h"
#include "save_leftovers.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

namespace hol {
namespace {

using testing::TTempFolder;

using testing::ReadFileBytes;

struct stat LinkStat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path << ": " << std::strerror(errno);
  return st;
}

std::string LinkTarget(const std::string& path) {
  char buf[4096];
  const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
  return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

using hol::testing::Leftovers;

// Sets the process's umask for a scope.
class TScopedUmask {
 public:
  explicit TScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~TScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

// Runs work in a child process as the user nobody (when this one is root) or as this user;
// returns the child's exit status, or -1 when the child could not become nobody.
int RunAsUser(const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    ::_exit(work());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -2;
  return WEXITSTATUS(status) == 99 ? -1 : WEXITSTATUS(status);
}

// Where a save lands: the path given, what stands there afterwards, and where the content is.
TEST(SafeFile, SavingLandsOnWhatThePathNames) {
  struct Case {
    const char* Label;
    // Builds what stands at the path in the folder (and beside it in other); returns the path.
    std::function<std::string(const TTempFolder& dir, const TTempFolder& other)> Arrange;
    mode_t TypeAfter;  // S_IFLNK, S_IFREG, S_IFIFO, S_IFCHR of the path afterwards (not followed)
    // The file that holds the content afterwards (empty: a device or FIFO, checked apart).
    std::function<std::string(const TTempFolder& dir, const TTempFolder& other)> Holder;
  };
  const Case cases[] = {
      {"a new file", [](auto& dir, auto&) { return dir.File("new.def"); }, S_IFREG,
       [](auto& dir, auto&) { return dir.File("new.def"); }},
      {"an old file is replaced",
       [](auto& dir, auto&) { return dir.Write("old.def", "old content, longer than the new\r\n"); }, S_IFREG,
       [](auto& dir, auto&) { return dir.File("old.def"); }},
      {"a link to a file in another folder: the file there is replaced, the link stays",
       [](auto& dir, auto& other) {
         other.Write("real.def", "old\r\n");
         EXPECT_EQ(::symlink(other.File("real.def").c_str(), dir.File("link.def").c_str()), 0);
         return dir.File("link.def");
       },
       S_IFLNK, [](auto&, auto& other) { return other.File("real.def"); }},
      {"a chain of relative links",
       [](auto& dir, auto&) {
         std::filesystem::create_directory(dir.File("sub"));
         dir.Write("sub/real.def", "old\r\n");
         EXPECT_EQ(::symlink("real.def", dir.File("sub/second.def").c_str()), 0);
         EXPECT_EQ(::symlink("sub/second.def", dir.File("first.def").c_str()), 0);
         return dir.File("first.def");
       },
       S_IFLNK, [](auto& dir, auto&) { return dir.File("sub/real.def"); }},
      {"a link that leads nowhere yet: the file is made where it leads",
       [](auto& dir, auto& other) {
         EXPECT_EQ(::symlink(other.File("later.def").c_str(), dir.File("dangling.def").c_str()), 0);
         return dir.File("dangling.def");
       },
       S_IFLNK, [](auto&, auto& other) { return other.File("later.def"); }},
      {"a link to a device: the device is written, never replaced",
       [](auto& dir, auto&) {
         EXPECT_EQ(::symlink(dir.NullDevice().c_str(), dir.File("null.def").c_str()), 0);
         return dir.File("null.def");
       },
       S_IFLNK, nullptr},
  };
  const std::string content = "$1,0,0,0,0,0,0,a,\r\n";
  for (const Case& c : cases) {
    const TTempFolder dir, other;
    const std::string path = c.Arrange(dir, other);
    WriteFileAtomically(path, content);
    EXPECT_EQ(LinkStat(path).st_mode & S_IFMT, c.TypeAfter) << c.Label;
    if (c.Holder) {
      const std::string holder = c.Holder(dir, other);
      EXPECT_EQ(ReadFileBytes(holder), content) << c.Label;
      EXPECT_TRUE(S_ISREG(LinkStat(holder).st_mode)) << c.Label;
    } else {
      EXPECT_EQ(LinkTarget(path), dir.NullDevice()) << c.Label;
      EXPECT_TRUE(S_ISCHR(LinkStat(LinkTarget(path)).st_mode)) << c.Label;
    }
    EXPECT_TRUE(Leftovers(dir.Path()).empty()) << c.Label;
    EXPECT_TRUE(Leftovers(other.Path()).empty()) << c.Label;
  }
}

TEST(SafeFile, AFifoIsWrittenDirectly) {
  const TTempFolder dir;
  const std::string fifo = dir.File("pipe.def");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadFileBytes(fifo); });
  WriteFileAtomically(fifo, "through the pipe\r\n");
  reader.join();
  EXPECT_EQ(received, "through the pipe\r\n");
  EXPECT_TRUE(S_ISFIFO(LinkStat(fifo).st_mode));
  EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

// The mode of a new file comes from the umask; a replaced file keeps its mode and owner.
TEST(SafeFile, ModesAndOwners) {
  struct Case {
    mode_t Umask;
    int OldMode;  // -1: no file before
    bool OldOwnedByNobody;
    mode_t ModeAfter;
    const char* Label;
  };
  const Case cases[] = {
      {022, -1, false, 0644, "new file, umask 022"},
      {077, -1, false, 0600, "new file, umask 077: not readable by others"},
      {022, 0600, false, 0600, "replaced file keeps 0600"},
      {077, 0664, false, 0664, "replaced file keeps 0664 whatever the umask"},
      {022, 0640, true, 0640, "replaced file keeps owner, group and mode"},
  };
  for (const Case& c : cases) {
    if (c.OldOwnedByNobody && ::geteuid() != 0) {
      std::cout << "[ SKIPPED  ] " << c.Label << ": giving a file to another user needs root\n";
      continue;
    }
    const TTempFolder dir;
    const std::string path = dir.File("rules.def");
    if (c.OldMode >= 0) {
      dir.Write("rules.def", "old\r\n");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.OldMode)), 0);
      if (c.OldOwnedByNobody) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
      }
    }
    struct stat before {};
    if (c.OldMode >= 0) before = LinkStat(path);
    {
      const TScopedUmask mask(c.Umask);
      WriteFileAtomically(path, "new\r\n");
    }
    const struct stat after = LinkStat(path);
    EXPECT_EQ(ReadFileBytes(path), "new\r\n") << c.Label;
    EXPECT_EQ(after.st_mode & 07777, c.ModeAfter) << c.Label;
    if (c.OldMode >= 0) {
      EXPECT_EQ(after.st_uid, before.st_uid) << c.Label;
      EXPECT_EQ(after.st_gid, before.st_gid) << c.Label;
    } else {
      EXPECT_EQ(after.st_uid, ::geteuid()) << c.Label;
    }
  }
}

// A file the user may not write is refused and left as it was, even in a folder the user may
// write (where renaming another file over it would succeed).
TEST(SafeFile, AFileWithoutWritePermissionIsRefused) {
  const TTempFolder dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string path = dir.Write("mine.def", "kept\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  const int status = RunAsUser([&] {
    try {
      WriteFileAtomically(path, "replaced\r\n");
      return 1;
    } catch (const EInOutError& e) {
      return e.Path() == path && e.Reason() == std::strerror(EACCES) ? 0 : 2;
    }
  });
  if (status == -1) GTEST_SKIP() << "cannot run as another user";
  EXPECT_EQ(status, 0) << "1: saved over it; 2: another error";
  EXPECT_EQ(ReadFileBytes(path), "kept\r\n");
  EXPECT_EQ(LinkStat(path).st_mode & 07777, 0444u);
  EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

// A save removes the temporary files an interrupted save left in the same folder, once they are
// older than a minute, and nothing else.
TEST(SafeFile, StaleTemporaryFilesGoOnTheNextSave) {
  const TTempFolder dir;
  const auto age = [&](const std::string& name, time_t seconds) {
    const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, dir.File(name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
  };
  struct Case {
    std::string Name;
    bool Folder;
    time_t Age;
    bool Removed;
  };
  const Case cases[] = {
      {".holiday-save-aB3xYz", false, 120, true},    // left by a killed save
      {".holiday-save-Q1w2E3", false, 10, false},    // perhaps a save going on now
      {".holiday-save-abc", false, 120, false},      // not our pattern
      {"x.holiday-save-aB3xYz", false, 120, false},  // not our pattern
      {".holiday-save-aB3xY!", false, 120, false},   // not our pattern
      {".holiday-save-dir123", true, 120, false},    // a folder
  };
  for (const Case& c : cases) {
    if (c.Folder) {
      std::filesystem::create_directory(dir.File(c.Name));
    } else {
      dir.Write(c.Name, "x");
    }
    age(c.Name, c.Age);
  }
  WriteFileAtomically(dir.File("rules.def"), "new\r\n");
  for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(dir.File(c.Name)), c.Removed) << c.Name;
  // Elsewhere nothing is touched.
  const TTempFolder other;
  other.Write(".holiday-save-aB3xYz", "x");
  const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, other.File(".holiday-save-aB3xYz").c_str(), old, 0), 0);
  WriteFileAtomically(dir.File("rules.def"), "again\r\n");
  EXPECT_TRUE(std::filesystem::exists(other.File(".holiday-save-aB3xYz")));
}

}  // namespace
}  // namespace hol
