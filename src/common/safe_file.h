// Whole-file reading and crash-safe replacement of files.
#pragma once

#include <string>
#include <string_view>

namespace hol {

// True when a regular file (or a link to one) exists at the path.
bool FileExists(const std::string& path);

// Reads a whole file; throws EInOutError with the path and the system's reason.
std::string ReadWholeFile(const std::string& path);

// Writes content to a temporary file in the target's folder, flushes it to disk and renames it
// over the target. On any failure the old file stays as it was, the temporary file is removed
// and EInOutError (path and reason) is thrown.
void WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace hol
