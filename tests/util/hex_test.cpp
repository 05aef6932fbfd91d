/*
 * Pins down the number and byte-string parsers and formatters. ParseNumber accepts plain decimal,
 * or hex behind 0x or 0X, that fits in 32 bits, and refuses anything else. ParseHexBytes takes
 * whole digit pairs with optional spaces between pairs. The formatters write two digits per byte,
 * in lower or upper case.
 */
#include "util/hex.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(ParseNumber, AcceptsDecimalAndPrefixedHexOnly) {
  struct Case {
    const char* text;
    std::uint32_t value;
  };
  // Leading zeros of any count are accepted, and the largest 32-bit value passes in both bases, so
  // the limit is on the value and not on how many digits are written.
  for (Case c : {Case{"54", 54}, Case{"0x36", 0x36}, Case{"0X7ff", 0x7FF}, Case{"0", 0},
                 Case{"0x0", 0}, Case{"4294967295", 0xFFFFFFFF}, Case{"0xFFFFFFFF", 0xFFFFFFFF},
                 Case{"0000000000000000000000000001", 1}, Case{"0x00000000000000000010", 16}}) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
  }
}

TEST(ParseNumber, RefusesEverythingElseIncludingValuesThatDoNotFit) {
  // Each entry overflows 32 bits, carries a sign, has a missing, repeated or foreign prefix, or
  // has whitespace, a separator or a non-digit around or inside the digits; nullopt shows that no
  // partial value is returned.
  for (const char* bad : {"",            // empty
                          "4294967296",  // 2^32: one past what fits, must not wrap to 0
                          "18446744073709551617",
                          "0x100000000",
                          "0x1ffffffff",
                          "99999999999",
                          "-1",
                          "+1",
                          "0x-1",
                          "0x+1",
                          "-0",  // no signs
                          "0x",
                          "0X",
                          "x1",
                          "00x1",
                          "0x0x1",
                          "0b1",  // the prefix alone, twice, or another
                          " 5",
                          "5 ",
                          "5\n",
                          "\t5",
                          "0x 5",
                          "1_000",  // nothing around or inside the digits
                          "36h",
                          "0x1g",
                          "1e3",
                          "0xa1fe03 "}) {
    // The text is printed in quotes so entries that differ only in whitespace can be told apart
    // when one fails.
    EXPECT_EQ(ParseNumber(bad), std::nullopt) << '"' << bad << '"';
  }
}

TEST(ParseHexBytes, TakesPairsWithOrWithoutSpaces) {
  std::vector<std::uint8_t> expected{0xA1, 0xFE, 0x03};
  EXPECT_EQ(ParseHexBytes("a1fe03"), expected);
  EXPECT_EQ(ParseHexBytes("A1 FE  03"), expected);
  EXPECT_EQ(ParseHexBytes(" a1fe 03 "), expected);
  // Empty or all-space input is a valid empty byte list, not a failure.
  EXPECT_EQ(ParseHexBytes(""), std::vector<std::uint8_t>{});
  EXPECT_EQ(ParseHexBytes("   "), std::vector<std::uint8_t>{});
  // A space may sit between pairs but not inside one, so "a 1" fails while "a1 fe" passes; tabs
  // and newlines are not accepted as spaces.
  for (const char* bad : {"a", "a1f", "a 1", "a1 f", "a1 fe0", "a1fe 0",  // odd digit counts
                          "zz", "a1-fe", "0xa1", "-a1", "+a1", "a1\tfe", "a1\n", "g0"}) {
    EXPECT_EQ(ParseHexBytes(bad), std::nullopt) << '"' << bad << '"';
  }
}

TEST(FormatHexBytes, WritesLowerCasePairs) {
  std::vector<std::uint8_t> bytes{0x04, 0xCC, 0x0A};
  // The separator defaults to one space, and an empty separator joins the pairs directly.
  EXPECT_EQ(FormatHexBytes(bytes), "04 cc 0a");
  EXPECT_EQ(FormatHexBytes(bytes, ""), "04cc0a");
}

TEST(FormatUpperHexBytes, WritesUpperCasePairsWithNothingBetween) {
  const std::vector<std::uint8_t> bytes{0x0A, 0xFF, 0x01, 0xBC, 0x90};
  EXPECT_EQ(FormatUpperHexBytes(bytes), "0AFF01BC90");
  // An empty byte list formats as an empty string.
  EXPECT_EQ(FormatUpperHexBytes({}), "");
  EXPECT_EQ(FormatUpperHexByte(0xE3), "E3");
  EXPECT_EQ(FormatUpperHexByte(0x07), "07");
}

}  // namespace
}  // namespace zelt
