#include "common/text_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace hol {
namespace {

using namespace std::string_literals;

TEST(IsLeadByte, BoundariesOfBothRanges) {
  struct Case {
    int byte;
    bool lead;
  };
  const Case cases[] = {{0x00, false}, {0x5C, false}, {0x80, false}, {0x81, true},  {0x9F, true}, {0xA0, false},
                        {0xDF, false}, {0xE0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(c.byte)), c.lead) << std::hex << c.byte;
  }
}

TEST(DigitValues, DecimalUpperAndAnyCaseHex) {
  struct Case {
    char c;
    bool digit;
    int upper;
    int any;
  };
  const Case cases[] = {{'0', true, 0, 0},    {'9', true, 9, 9},    {'/', false, -1, -1},  {':', false, -1, -1},
                        {'A', false, 10, 10}, {'F', false, 15, 15}, {'G', false, -1, -1},  {'a', false, -1, 10},
                        {'f', false, -1, 15}, {'g', false, -1, -1}, {'\0', false, -1, -1}, {'\xA0', false, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsDigit(c.c), c.digit) << c.c;
    EXPECT_EQ(UpperHexDigitValue(c.c), c.upper) << c.c;
    EXPECT_EQ(HexDigitValue(c.c), c.any) << c.c;
  }
}

TEST(BeforeZeroByte, CutsAtTheFirstZero) {
  EXPECT_EQ(BeforeZeroByte("abc"), "abc");
  EXPECT_EQ(BeforeZeroByte(""), "");
  EXPECT_EQ(BeforeZeroByte("ab\0c\0d"s), "ab");
  EXPECT_EQ(BeforeZeroByte("\0abc"s), "");
}

}  // namespace
}  // namespace hol
