/*
 * Exercises lookups and edits on the text of a grouped key=value file. A value is found only under
 * its own group, and group names match case by case. Setting a value rewrites just that key's
 * line, or inserts a new line where the group ends, leaving every other line as it was.
 */
#include "util/key_file_text.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

constexpr std::string_view kGlobals =
    "[General]\n"
    "ColorScheme=Breeze\n"
    "\n"
    "[KDE]\n"
    "SingleClick = false\n"
    "WheelScrollLines=3\n"
    "\n"
    "[WM]\n"
    "activeFont=Noto Sans\n";

TEST(KeyFileText, FindsValuesOnlyInTheirGroup) {
  EXPECT_EQ(FindKeyFileValue(kGlobals, "KDE", "WheelScrollLines"), "3");
  // Spaces around the equals sign belong to neither the key nor the value.
  EXPECT_EQ(FindKeyFileValue(kGlobals, "KDE", "SingleClick"), "false");
  EXPECT_EQ(FindKeyFileValue(kGlobals, "General", "WheelScrollLines"), std::nullopt);
  EXPECT_EQ(FindKeyFileValue(kGlobals, "kde", "WheelScrollLines"), std::nullopt);
  EXPECT_TRUE(HasKeyFileGroup(kGlobals, "WM"));
  EXPECT_FALSE(HasKeyFileGroup(kGlobals, "Mouse"));
}

TEST(KeyFileText, SetsAValueAndKeepsEveryOtherLine) {
  EXPECT_EQ(SetKeyFileValue(kGlobals, "KDE", "WheelScrollLines", "7"),
            "[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick = false\nWheelScrollLines=7\n"
            "\n[WM]\nactiveFont=Noto Sans\n");
  // A new key goes at the end of its group, before the blank line that closes it.
  EXPECT_EQ(SetKeyFileValue(kGlobals, "KDE", "DoubleClickInterval", "400"),
            "[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick = false\nWheelScrollLines=3\n"
            "DoubleClickInterval=400\n\n[WM]\nactiveFont=Noto Sans\n");
  // A missing group is appended at the end, after a blank line that separates it from the last
  // group.
  EXPECT_EQ(SetKeyFileValue(kGlobals, "Mouse", "MouseSpeed", "1"),
            std::string(kGlobals) + "\n[Mouse]\nMouseSpeed=1\n");
  // Empty text gets the new group with no blank line in front of it.
  EXPECT_EQ(SetKeyFileValue("", "Mouse", "MouseSpeed", "1"), "[Mouse]\nMouseSpeed=1\n");
}

}  // namespace
}  // namespace zelt
