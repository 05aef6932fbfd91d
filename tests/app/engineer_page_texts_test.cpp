/*
 * Checks the engineer page's text table and the locale rule that picks its column.
 * EngineerTextColumnForLocale maps a numeric locale id to the Chinese or English column.
 * LocaleIdFromPosixName turns a POSIX locale name into such an id, and LocaleIdFromEnvironment
 * takes that name from the first set locale variable. EngineerText looks a text up by number and
 * column and returns an empty string outside 0 to kEngineerTextCount - 1.
 */
#include "app/engineer_page_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_env.h"

namespace zelt {
namespace {

using test_support::ScopedEnv;

TEST(EngineerPageTexts, OnlyChinesePrcShowsTheChineseColumn) {
  EXPECT_EQ(EngineerTextColumnForLocale(2052), EngineerTextColumn::kChinese);
  // Only 2052 selects Chinese. 1028, the id zh_TW maps to below, stays English like every other id
  // tried.
  for (std::uint32_t other : {0u, 1033u, 1028u, 3076u, 4100u}) {
    EXPECT_EQ(EngineerTextColumnForLocale(other), EngineerTextColumn::kEnglish) << other;
  }
}

TEST(EngineerPageTexts, EnglishColumnHoldsTheTextsByNumber) {
  struct Case {
    int number;
    const char* text;
  };
  const Case cases[] = {
      {0, "Office Mode"},
      {5, "Engineer Mode"},
      {31, "MCU LED Ligth Mode"},
      {34, "MCU LED CPI Color Setting"},
      {35, "Vendor ID:"},
      {36, "Product ID:"},
      {37, "MCU LED Setting"},
      {56, "OFF"},
      {57, "Switch Key Mode"},
      {65, "0\u00B0"},
      {71, "XY Swap XY Reverse"},
      {94, "Delect Gun"},
      {97, "Macro1 R:"},
      {126, "Macro10 B:"},
      {127, "Fire Macro Y Offset"},
      {137, "Macro10 Y Offset:"},
      {138, "Notes: "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EngineerText(c.number, EngineerTextColumn::kEnglish), c.text) << c.number;
  }
}

TEST(EngineerPageTexts, EveryEntryHasBothColumnsAndNumbersOutsideAreEmpty) {
  for (int i = 0; i < kEngineerTextCount; ++i) {
    EXPECT_FALSE(EngineerText(i, EngineerTextColumn::kEnglish).empty()) << i;
    EXPECT_FALSE(EngineerText(i, EngineerTextColumn::kChinese).empty()) << i;
  }
  EXPECT_EQ(EngineerText(0, EngineerTextColumn::kChinese), "\u529E\u516C\u6A21\u5F0F");
  // Numbers outside the table on either side give an empty string rather than failing.
  EXPECT_EQ(EngineerText(-1, EngineerTextColumn::kEnglish), "");
  EXPECT_EQ(EngineerText(kEngineerTextCount, EngineerTextColumn::kChinese), "");
}

TEST(LocaleIdFromPosixName, IgnoresCodesetAndModifier) {
  struct Case {
    const char* name;
    std::uint32_t id;
  };
  // Only the part before any '.' or '@' counts. A bare zh maps like zh_CN, while C, POSIX, empty
  // and unknown names give 0.
  const Case cases[] = {
      {"zh_CN.UTF-8", 2052},
      {"zh_CN", 2052},
      {"zh_CN.GB18030@stroke", 2052},
      {"zh", 2052},
      {"zh_TW.UTF-8", 1028},
      {"en_US.UTF-8", 1033},
      {"C", 0},
      {"POSIX", 0},
      {"C.UTF-8", 0},
      {"", 0},
      {"xx_YY", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LocaleIdFromPosixName(c.name), c.id) << c.name;
}

TEST(LocaleIdFromEnvironment, TakesTheFirstSetOfLcAllLcMessagesAndLang) {
  {
    // A set LC_ALL wins over both LC_MESSAGES and LANG.
    ScopedEnv all("LC_ALL", "zh_CN.UTF-8"), messages("LC_MESSAGES", "en_US"), lang("LANG", "C");
    EXPECT_EQ(LocaleIdFromEnvironment(), 2052u);
  }
  {
    // An empty LC_ALL counts as unset, and with LC_MESSAGES unset, LANG decides.
    ScopedEnv all("LC_ALL", ""), messages("LC_MESSAGES", nullptr), lang("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(LocaleIdFromEnvironment(), 2052u);
  }
  {
    // LC_MESSAGES outranks LANG.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", "en_US.UTF-8"),
        lang("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(LocaleIdFromEnvironment(), 1033u);
  }
  {
    // With no variable set the id is 0, which selects the English column.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", nullptr);
    EXPECT_EQ(LocaleIdFromEnvironment(), 0u);
  }
}

}  // namespace
}  // namespace zelt
