// The system's own table of code page 932, under the converter of cp932.h: glibc's iconv on
// POSIX systems, MultiByteToWideChar/WideCharToMultiByte on Windows. Only cp932.cpp calls it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hol::platform {

// Converts well-formed UTF-8 by the system's table. When a character has no form there, returns
// nothing and sets failed_at to the byte offset where that character begins.
std::optional<std::string> SystemUtf8ToCp932(std::string_view utf8, size_t& failed_at);

// Appends one code page 932 character (one byte, or a lead byte and the next) to out as UTF-8;
// false, having appended nothing, when the bytes are no character of the code page.
bool SystemCp932CharacterToUtf8(std::string_view character, std::string& out);

}  // namespace hol::platform
