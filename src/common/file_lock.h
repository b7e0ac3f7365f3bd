// An advisory lock that keeps other savers of a file waiting while one reads and replaces it.
#pragma once

#include <cstdint>
#include <string>

namespace hol {

// Holds an exclusive advisory lock (flock) on the file at a path from construction to
// destruction. Saving replaces a file by renaming another one over it, so the lock is taken on
// the file that stands at the path once locked: whoever waited on a file that was replaced in the
// meantime locks the new one instead. A missing file is created empty to be locked, and removed
// again when nothing replaced it and it is still empty. Other programs see the lock only when
// they ask for it.
//
// On Windows the lock is a named mutex for the file's full path (file locks there are mandatory
// and a held file cannot be renamed over): the program's savers wait for each other, other
// programs do not see it, and a missing file is not created.
class TFileLock {
 public:
  // Waits for the lock; throws EInOutError when the file cannot be opened or created.
  explicit TFileLock(const std::string& path);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

 private:
  std::string path_;
  intptr_t handle_ = -1;  // the descriptor (on Windows the HANDLE) of the locked file
  bool created_ = false;  // the lock created the file it holds
};

}  // namespace hol
