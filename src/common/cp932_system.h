// The system's own table of code page 932, under the converter of cp932.h: glibc's iconv on
// POSIX systems, MultiByteToWideChar/WideCharToMultiByte on Windows; and the system's nearest
// forms of characters the code page lacks (ICU on POSIX systems, Windows' normalization). Only
// cp932.cpp calls it.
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

// The nearest form of one character (with the combining marks after it, well-formed UTF-8) that
// code page 932 has no form for, in UTF-8: its compatibility form (NFKC: "ﬁ" gives "fi", "Ⓐ"
// gives "A") when the code page holds that, else plain letters (POSIX: ICU's Latin-ASCII of that
// form, "ō" gives "o", "ß" gives "ss"; Windows: the NFKD form without its combining marks, "ō"
// gives "o", "ß" stays). The result may still hold characters the code page lacks.
std::string SystemNearestForm(std::string_view character);

}  // namespace hol::platform
