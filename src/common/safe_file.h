// Whole-file reading and crash-safe replacement of files.
#pragma once

#include <cstdint>
#include <functional>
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
  uint64_t Device = 0;  // the file system (on Windows: the volume's serial number)
  uint64_t Inode = 0;   // the file in it (on Windows: the file index)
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
//
// On Windows the temporary file is flushed (FlushFileBuffers) and put in place by ReplaceFileW,
// or by MoveFileExW with MOVEFILE_WRITE_THROUGH for a new file. Windows has no modes, owners or
// groups in this sense: a file marked read-only is refused as one without write permission, and
// the replaced file keeps its attributes and security through ReplaceFileW. Symbolic links are
// not followed: the name given is replaced. Devices (NUL, CON) are written directly.
void WriteFileAtomically(const std::string& path, std::string_view content);

// The steps of a save that make it durable, in the order WriteFileAtomically takes them: the
// temporary file flushed to disk, the rename over the target, the folder flushed to disk so that
// the rename survives a power cut. Windows flushes the folder only where the file system allows
// (MOVEFILE_WRITE_THROUGH covers a new file).
enum class TSaveStep { FlushedFile, Replaced, FlushedFolder };

// Calls observer with each step a save takes, once it has succeeded (for tests); an empty
// function stops that. Returns the observer it replaces.
std::function<void(TSaveStep)> SetSaveObserver(std::function<void(TSaveStep)> observer);

}  // namespace hol
