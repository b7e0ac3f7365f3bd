// Pieces of compact JSON output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hol {

// Appends a UTF-8 text as a JSON string literal, quotes included; control characters are escaped.
void AppendJsonString(std::string& out, std::string_view utf8);

// Appends a colour value 0x00BBGGRR as the JSON string "#RRGGBB".
void AppendJsonColor(std::string& out, uint32_t color);

}  // namespace hol
