/*
 * Checks the JSON text helpers: quotes, backslashes and control bytes in a string come out escaped
 * while other text stays as is, and a colour held as 0x00BBGGRR comes out as a quoted #RRGGBB.
 */
#include "cli/json_text.h"

#include <gtest/gtest.h>

namespace hol {
namespace {

TEST(JsonText, StringsAndColours) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", "\"\""},
      {"元日", "\"元日\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\r\n\t", "\"\\r\\n\\t\""},
      {std::string("\x00\x1f\x7f", 3), "\"\\u0000\\u001f\\u007f\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendJsonString(out, c.in);
    EXPECT_EQ(out, c.out);
  }
  std::string colour;
  AppendJsonColor(colour, 0x00CCBBAA);  // 0x00BBGGRR
  EXPECT_EQ(colour, "\"#AABBCC\"");
}

}  // namespace
}  // namespace hol
