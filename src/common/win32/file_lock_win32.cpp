// The save lock on Windows: a named mutex for the file's full path. Windows cannot rename a file
// over one that a handle holds open (the lock would keep its own save from replacing the file),
// so the lock holds no handle on the file at all; every saver of the program waits on the same
// name. A missing file is not created.
#include <windows.h>

#include <cwctype>

#include "common/errors.h"
#include "common/file_lock.h"
#include "common/win32/wide_text.h"

namespace hol {

TFileLock::TFileLock(const std::string& path) : path_(path) {
  const std::wstring wide = platform::WideOf(path);
  std::wstring full(MAX_PATH, L'\0');
  DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (n >= full.size()) {
    full.resize(n + 1);
    n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (n == 0) throw EInOutError(path, platform::SystemReason(GetLastError()));
  full.resize(n);
  // File names compare without case on Windows; a mutex name may not hold a backslash.
  std::wstring name = L"Local\\holiday-editor-save:";
  for (wchar_t c : full) name += c == L'\\' ? L'/' : static_cast<wchar_t>(std::towupper(c));
  if (name.size() > 32000) name.resize(32000);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) throw EInOutError(path, platform::SystemReason(GetLastError()));
  const DWORD waited = WaitForSingleObject(mutex, INFINITE);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    const DWORD error = GetLastError();
    CloseHandle(mutex);
    throw EInOutError(path, platform::SystemReason(error));
  }
  handle_ = reinterpret_cast<intptr_t>(mutex);
}

TFileLock::~TFileLock() {
  const HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace hol
