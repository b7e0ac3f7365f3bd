// The save lock on Windows: LockFileEx over the whole file.
#include <windows.h>

#include "common/errors.h"
#include "common/file_lock.h"
#include "common/win32/wide_text.h"

namespace hol {
namespace {

using platform::SystemReason;
using platform::WideOf;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The file index of a handle's file and of the file at a path agree.
bool StandsAt(HANDLE held, const std::string& path) {
  HANDLE named = CreateFileW(WideOf(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  const bool same = GetFileInformationByHandle(held, &a) && GetFileInformationByHandle(named, &b) &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(named);
  return same;
}

}  // namespace

TFileLock::TFileLock(const std::string& path) : path_(path) {
  const std::wstring wide = WideOf(path);
  for (;;) {
    created_ = false;
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
      handle = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      created_ = handle != INVALID_HANDLE_VALUE;
    }
    if (handle == INVALID_HANDLE_VALUE) throw EInOutError(path, SystemReason(GetLastError()));
    OVERLAPPED whole{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
      const DWORD error = GetLastError();
      CloseHandle(handle);
      throw EInOutError(path, SystemReason(error));
    }
    if (StandsAt(handle, path)) {
      handle_ = reinterpret_cast<intptr_t>(handle);
      return;
    }
    CloseHandle(handle);
  }
}

TFileLock::~TFileLock() {
  const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
  LARGE_INTEGER size{};
  const bool remove =
      created_ && StandsAt(handle, path_) && GetFileSizeEx(handle, &size) && size.QuadPart == 0;
  OVERLAPPED whole{};
  UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(handle);
  if (remove) DeleteFileW(WideOf(path_).c_str());
}

}  // namespace hol
