#include "util/numeric_field.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

struct TypedCase {
  const char* field;
  NumericFieldRule rule;
  const char* previous;
  const char* typed;
  const char* shown;
};

const NumericFieldRule kLedNumber{4, 13, 13, 2, false};
const NumericFieldRule kColour{0, 255, 0, 3, false};
const NumericFieldRule kVendor{0, 255, 255, 3, false};
const NumericFieldRule kYOffset{-128, 127, 0, 4, true};
const NumericFieldRule kFireCount{1, 255, 2, 3, false};

TEST(NumericField, TypedTextIsKeptClampedOrRefused) {
  const TypedCase cases[] = {
      {"led number", kLedNumber, "13", "1", "1"},  // may still become 10..13
      {"led number", kLedNumber, "1", "12", "12"},   {"led number", kLedNumber, "13", "3", "4"},
      {"led number", kLedNumber, "13", "2", "4"},    {"led number", kLedNumber, "13", "0", "4"},
      {"led number", kLedNumber, "1", "14", "13"},   {"led number", kLedNumber, "5", "", "13"},
      {"led number", kLedNumber, "5", "5a", "5"},     // not a digit: refused
      {"led number", kLedNumber, "12", "123", "12"},  // too long: refused
      {"colour", kColour, "10", "300", "255"},       {"colour", kColour, "10", "", "0"},
      {"colour", kColour, "10", "-1", "10"},  // no minus in this field
      {"vendor", kVendor, "12", "", "255"},          {"vendor", kVendor, "12", "300", "255"},
      {"y offset", kYOffset, "0", "-", "-"},         {"y offset", kYOffset, "0", "200", "127"},
      {"y offset", kYOffset, "0", "-200", "-128"},   {"y offset", kYOffset, "0", "", "0"},
      {"y offset", kYOffset, "0", "5-", "0"},  // minus only in front
      {"fire count", kFireCount, "3", "0", "1"},     {"fire count", kFireCount, "3", "", "2"},
      {"fire count", kFireCount, "3", "256", "255"},
  };
  for (const TypedCase& c : cases) {
    EXPECT_EQ(c.rule.Typed(c.typed, c.previous), c.shown)
        << c.field << ": \"" << c.typed << "\" over \"" << c.previous << "\"";
  }
}

TEST(NumericField, LeavingTheFieldSettlesTextKeptWhileTyping) {
  EXPECT_EQ(kLedNumber.Left("1"), "4");
  EXPECT_EQ(kLedNumber.Left("12"), "12");
  EXPECT_EQ(kYOffset.Left("-"), "0");
  EXPECT_EQ(kFireCount.Left("0"), "1");
}

TEST(NumericField, OnlyACompleteValueInRangeHasAValue) {
  EXPECT_EQ(kLedNumber.Value("1"), std::nullopt);
  EXPECT_EQ(kLedNumber.Value("4"), 4);
  EXPECT_EQ(kYOffset.Value("-"), std::nullopt);
  EXPECT_EQ(kYOffset.Value("-128"), -128);
}

// The two policies side by side on the same limits: strays refused or dropped, a value outside
// the limits held when the field is left or at once.
TEST(NumericField, PoliciesDecideStraysAndWhenAValueIsHeld) {
  using Strays = NumericFieldRule::Strays;
  using Range = NumericFieldRule::Range;
  const NumericFieldRule when_left{4, 130, 0, 3, true, Strays::kRefused, Range::kHeldWhenLeft};
  const NumericFieldRule at_once{4, 130, 0, 0, true, Strays::kRefused, Range::kHeldAtOnce};
  const NumericFieldRule dropping{4, 130, 0, 0, true, Strays::kDropped, Range::kHeldAtOnce};
  struct Case {
    const char* typed;
    const char* when_left;
    const char* at_once;
    const char* dropping;
  };
  const Case cases[] = {
      {"1", "1", "4", "4"},          // could still become 10..130
      {"007", "007", "7", "7"},      // in range: as typed, or written plainly
      {"5a", "12", "12", "5"},       // a stray: refused (the previous "12" stays) or dropped
      {"2000", "12", "130", "130"},  // too long for the first, held by the others
      {"-", "-", "-", "-"},          // a minus waiting for its digits
      {"", "0", "0", "0"},           // empty
      {"99999999999", "12", "130", "130"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(when_left.Typed(c.typed, "12"), c.when_left) << c.typed;
    EXPECT_EQ(at_once.Typed(c.typed, "12"), c.at_once) << c.typed;
    EXPECT_EQ(dropping.Typed(c.typed, "12"), c.dropping) << c.typed;
  }
  EXPECT_TRUE(at_once.Refuses("5a"));
  EXPECT_FALSE(dropping.Refuses("5a"));
  EXPECT_EQ(FieldValue("-"), 0);
  EXPECT_EQ(FieldValue("-17"), -17);
}

}  // namespace
}  // namespace zelt
