// Whole-file reading and crash-safe replacement of files.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hol {

// True when a regular file (or a link to one) exists at the path.
bool FileExists(const std::string& path);

// True when something other than a regular file (a folder, a FIFO, a device) exists at the path,
// also behind a link.
bool IsOtherThanFile(const std::string& path);

// What tells a file apart from what it was: its identity, size and time of last change.
struct TFileStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedSeconds = 0;
  int64_t ModifiedNanoseconds = 0;

  bool operator==(const TFileStamp&) const = default;
};

// The stamp of the regular file at the path (behind any link), or nothing when there is none.
std::optional<TFileStamp> FileStampOf(const std::string& path);

// Reads a whole file; throws EInOutError with the path and the system's reason.
std::string ReadWholeFile(const std::string& path);

// The prefix of the temporary files a save writes beside its target (then six letters or digits).
inline constexpr std::string_view kTemporaryFilePrefix = ".holiday-save-";

// Saves content to path. A symbolic link is followed and the file it leads to is replaced in its
// own folder. A regular file is replaced safely: the content goes to a temporary file beside it,
// is flushed to disk and renamed over it, so that a failed save leaves the old file as it was; the
// replaced file keeps its mode and, where the process may, its owner and group; a new file gets
// the mode the umask allows. A target without write permission is refused and left unchanged.
// Something that exists and is no regular file (a device, a FIFO, /dev/stdout) is written
// directly and never replaced. Temporary files of earlier saves to the same folder that are older
// than a minute (a save killed by a signal) are removed. Throws EInOutError (path and reason).
void WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace hol
