// Files on Windows: names as UTF-16, saves through a flushed temporary file that ReplaceFileW (or
// MoveFileExW for a new file) puts in place.
#include <windows.h>

#include <cstdint>
#include <random>
#include <string>

#include "common/errors.h"
#include "common/safe_file.h"
#include "common/save_steps.h"
#include "common/win32/wide_text.h"

namespace hol {
namespace {

using platform::SystemReason;
using platform::WideOf;

// A handle, closed when the holder goes.
class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  ~THandle() { Close(); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes the handle; false when that fails.
  bool Close() {
    if (!Valid()) return true;
    const BOOL ok = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return ok != 0;
  }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes of what stands at a path, or INVALID_FILE_ATTRIBUTES.
DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(WideOf(path).c_str()); }

// True when the path names a device (NUL, CON, \\.\...) rather than a file on a disk.
bool IsDevice(const std::string& path) {
  THandle file(CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.Valid() && GetFileType(file.Get()) != FILE_TYPE_DISK;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kNameTail = 6;
constexpr int64_t kStaleSeconds = 60;

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryFilePrefix.size() + kNameTail) return false;
  if (name.substr(0, kTemporaryFilePrefix.size()) != kTemporaryFilePrefix) return false;
  for (const char c : name.substr(kTemporaryFilePrefix.size())) {
    if (kNameLetters.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// A FILETIME in seconds.
int64_t Seconds(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                              time.dwLowDateTime) /
         10000000;
}

// Removes temporary files of saves that never ended, older than a minute; tidying only.
void RemoveStaleTemporaryFiles(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = WideOf(folder + "\\" + std::string(kTemporaryFilePrefix) + "*");
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now_time{};
  GetSystemTimeAsFileTime(&now_time);
  const int64_t now = Seconds(now_time);
  do {
    const std::string name = platform::Utf8OfWide(found.cFileName);
    if (!IsTemporaryName(name) || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      continue;
    if (now - Seconds(found.ftLastWriteTime) <= kStaleSeconds) continue;
    DeleteFileW(WideOf(folder + "\\" + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Flushes a file or a folder to disk and tells the save observer; false when that fails.
bool FlushToDisk(HANDLE handle, TSaveStep step) {
  if (!FlushFileBuffers(handle)) return false;
  ReportSaveStep(step);
  return true;
}

// Writes all of content to a handle; throws EInOutError naming path.
void WriteAll(HANDLE handle, std::string_view content, const std::string& path) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(handle, p, chunk, &written, nullptr))
      throw EInOutError(path, SystemReason(GetLastError()));
    p += written;
    left -= written;
  }
}

// Writes content straight into a device.
void WriteInPlace(const std::string& path, std::string_view content) {
  THandle file(CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) throw EInOutError(path, SystemReason(GetLastError()));
  WriteAll(file.Get(), content, path);
}

// Replaces the file at path (a new file when none exists) by content through a temporary file.
void ReplaceWholeFile(const std::string& path, std::string_view content) {
  const DWORD attributes = AttributesOf(path);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    throw EInOutError(path, SystemReason(ERROR_ACCESS_DENIED));
  const std::string folder = DirectoryOf(path);
  RemoveStaleTemporaryFiles(folder);

  thread_local std::mt19937_64 random(std::random_device{}() ^ GetCurrentProcessId());
  std::string temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = folder + "\\" + std::string(kTemporaryFilePrefix);
    for (size_t i = 0; i < kNameTail; ++i)
      temporary += kNameLetters[random() % kNameLetters.size()];
    handle = CreateFileW(WideOf(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      throw EInOutError(path, SystemReason(GetLastError()));
  }
  if (handle == INVALID_HANDLE_VALUE) throw EInOutError(path, SystemReason(ERROR_FILE_EXISTS));
  THandle file(handle);
  const std::wstring wide_temporary = WideOf(temporary);
  bool placed = false;
  struct TRemover {
    const std::wstring& Path;
    const bool& Placed;
    THandle& File;
    ~TRemover() {
      if (!Placed) {
        File.Close();
        DeleteFileW(Path.c_str());
      }
    }
  } remover{wide_temporary, placed, file};

  WriteAll(file.Get(), content, path);
  if (!FlushToDisk(file.Get(), TSaveStep::FlushedFile))
    throw EInOutError(path, SystemReason(GetLastError()));
  if (!file.Close()) throw EInOutError(path, SystemReason(GetLastError()));
  const std::wstring target = WideOf(path);
  // ReplaceFileW keeps the old file's attributes and security; where it cannot replace (some file
  // systems, or Wine for a file another handle holds), the rename does it alone.
  const BOOL replaced =
      (exists && ReplaceFileW(target.c_str(), wide_temporary.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
      MoveFileExW(wide_temporary.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!replaced) throw EInOutError(path, SystemReason(GetLastError()));
  placed = true;
  ReportSaveStep(TSaveStep::Replaced);
  // The folder's entry, where the file system lets a folder be flushed.
  THandle dir(CreateFileW(WideOf(folder).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (dir.Valid()) FlushToDisk(dir.Get(), TSaveStep::FlushedFolder);
}

}  // namespace

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         !IsDevice(path);
}

bool IsOtherThanFile(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return true;
  return IsDevice(path);
}

std::optional<TFileStamp> FileStampOf(const std::string& path) {
  THandle file(CreateFileW(WideOf(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  const uint64_t written = (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                           info.ftLastWriteTime.dwLowDateTime;
  TFileStamp stamp;
  stamp.Device = info.dwVolumeSerialNumber;
  stamp.Inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp.Size =
      static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  stamp.ModifiedSeconds = static_cast<int64_t>(written / 10000000);
  stamp.ModifiedNanoseconds = static_cast<int64_t>(written % 10000000) * 100;
  return stamp;
}

std::string ReadWholeFile(const std::string& path) {
  THandle file(CreateFileW(WideOf(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) throw EInOutError(path, SystemReason(GetLastError()));
  std::string data;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0)
    data.reserve(static_cast<size_t>(size.QuadPart));
  char buf[1 << 16];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.Get(), buf, sizeof buf, &n, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) break;  // a pipe whose writer is done
      throw EInOutError(path, SystemReason(error));
    }
    if (n == 0) break;
    data.append(buf, n);
  }
  return data;
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
  const DWORD attributes = AttributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw EInOutError(path, SystemReason(ERROR_ACCESS_DENIED));
  if (IsDevice(path)) {
    WriteInPlace(path, content);
    return;
  }
  ReplaceWholeFile(path, content);
}

}  // namespace hol
