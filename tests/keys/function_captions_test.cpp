/*
 * Checks both ways between Assign menu tags, button codes and captions: MenuTagToCode gives a
 * tag's six-digit code, and CodeToName names a code by first comparing fixed codes as text, then
 * reading its type byte. Captions come through a StringTable. Macro codes are named through the
 * MacroNameSource in a CaptionContext, as mouse slots or, in driver-only mode, driver macros; gun
 * codes are named by their place in an optional list of ten fire macro codes. TestStrings supplies
 * the captions and TestMacroNames the macro names, recording each request.
 */
#include "keys/function_captions.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/caption_texts.h"

namespace zelt {
namespace {

// Language 1's captions, except that Str264 reads apart from Str251's "Stop", so a code that
// shows the wrong one of the two is caught.
class TestStrings : public StringTable {
 public:
  TestStrings() {
    for (const auto& caption : test_support::kCaptionTexts) texts_[caption.id] = caption.text;
    texts_["Str264"] = "Stop (web)";
  }

  // Unknown ids give an empty string rather than failing.
  std::string Text(std::string_view string_id) const override {
    auto it = texts_.find(std::string(string_id));
    return it == texts_.end() ? std::string() : it->second;
  }

 private:
  std::map<std::string, std::string> texts_;
};

// Mouse slot names and driver macro names, recording which the caption asked for.
class TestMacroNames : public MacroNameSource {
 public:
  std::string MouseSlotName(int slot) const override {
    asked.push_back("slot " + std::to_string(slot));
    return "mouse macro " + std::to_string(slot);
  }
  // The request is recorded before the range check, so indexes from driver_count on, which get
  // nullopt, still show in asked.
  std::optional<std::string> DriverMacroName(std::size_t index) const override {
    asked.push_back("driver " + std::to_string(index));
    if (index >= driver_count) return std::nullopt;
    return "driver macro " + std::to_string(index);
  }

  std::size_t driver_count = 0;
  // mutable because the const lookups append to it.
  mutable std::vector<std::string> asked;
};

struct TagCase {
  int tag;
  const char* code;
  const char* caption;
};

TEST(MenuTagToCode, GivesEachMenuEntryTheCodeItsCaptionNamesBack) {
  const TagCase cases[] = {
      {900, "010100", "Left Click"},
      {901, "010200", "Right Click"},
      {902, "010400", "Wheel Click"},
      {903, "010800", "Backward"},
      {904, "011000", "Forward"},
      {1000, "0600F0", "Fire Key"},
      {1001, "090000", "LED ON/OFF"},
      {1002, "0A0700", "AIM"},
      {1003, "0D0000", "Gun Key Fn"},
      {1004, "000000", "Key Off"},
      {1005, "0F0000", "Key Mode Switch"},
      {1006, "100000", "LED Mode"},
      {1100, "030194", "My Computer"},
      {1101, "030192", "Calculator"},
      {1102, "03018A", "E-Mail"},
      {1103, "020807", "Desktop"},
      {1300, "0300CD", "Play/Pause"},
      {1301, "0300B7", "Stop"},
      {1302, "0300B6", "Previous Track"},
      {1303, "0300B5", "Next Track"},
      {1304, "0300E9", "Volume +"},
      {1305, "0300EA", "Volume -"},
      {1306, "0300E2", "Mute"},
      {1400, "030223", "Home"},
      {1401, "030221", "Search"},
      {1402, "030224", "Web Back"},
      {1403, "030225", "Web Forward"},
      {1404, "030226", "Stop (web)"},
      {1405, "030227", "Refresh"},
      {1406, "03022A", "Favorites"},
      {2000, "050000", "DPI Loop"},
      {2001, "070000", "DPI +"},
      {2002, "080000", "DPI -"},
  };
  TestStrings strings;
  for (const TagCase& c : cases) {
    // The 7 is an AIM index, used only by tag 1002, giving 0A0700.
    EXPECT_EQ(MenuTagToCode(c.tag, 7), c.code) << c.tag;
    EXPECT_EQ(CodeToName(c.code, strings), c.caption) << c.code;
  }
  // The entries must cover FixedFunctions exactly, 33 of them.
  EXPECT_EQ(FixedFunctions().size(), std::size(cases));
}

TEST(MenuTagToCode, AimCarriesTheDpiIndexAndUnknownTagsGiveNothing) {
  // Tag 1002 puts the index in the middle byte as hex: 11 gives 0B.
  EXPECT_EQ(MenuTagToCode(1002, 0), "0A0000");
  EXPECT_EQ(MenuTagToCode(1002, 11), "0A0B00");
  // Tags just past each group's end and the gaps between groups give empty text.
  for (int tag : {0, -1, 899, 905, 999, 1007, 1104, 1200, 1307, 1407, 2003}) {
    EXPECT_EQ(MenuTagToCode(tag, 3), "") << tag;
  }
}

struct CaptionCase {
  const char* code;
  const char* caption;
};

TEST(CodeToName, ComparesFixedCodesFirstThenRendersByType) {
  // Type 02 takes modifier bits 0x01 Ctrl, 0x02 Shift, 0x04 Alt and 0x08 Win from the middle byte,
  // so 0x0F names all four and 0xF0 none; a key byte with no name, like 0xFF, leaves the modifiers
  // and a plus. Codes of types 03, 0A and 0C are named only by case-sensitive match with fixed
  // entries, 0A by its first two digits alone, so their lower-case forms name nothing, while
  // 0202e1 still renders.
  const CaptionCase cases[] = {
      // fixed codes win over the keyboard rendering
      {"020807", "Desktop"},
      // the AIM entry matches by its type digits, whatever follows
      {"0A0700", "AIM"},
      {"0A0000", "AIM"},
      {"0AFFFF", "AIM"},
      {"0A", "AIM"},
      {"0Azz", "AIM"},
      // fixed comparisons are case-sensitive; the types read from lower case have no rendering
      {"0a0700", ""},
      {"0300cd", ""},
      {"03022a", ""},
      // keyboard codes: modifiers in the order Ctrl, Shift, Alt, Win, then the key
      {"020104", "Ctrl+A"},
      {"020600", "Shift+Alt+"},
      {"020100", "Ctrl+"},
      {"020000", ""},
      {"020007", "D"},
      {"020808", "Win+E"},
      {"020F29", "Ctrl+Shift+Alt+Win+Esc"},
      {"0202e1", "Shift+Left Shift"},
      {"0201FF", "Ctrl+"},
      {"02F004", "A"},
      // types without a caption
      {"040000", ""},
      {"0B0501", ""},
      {"110000", ""},
      {"FF0000", ""},
      {"030000", ""},
      // fixed gun names apply without a gun key library
      {"0C0101", "AKM"},
      {"0C0202", "M16"},
      {"0C0303", "M4"},
      {"0C0404", "UMP9"},
      {"0C0505", "SCAR-L"},
      {"0C0606", "5.56mm Fire"},
      {"0C0607", "5.56mm Fire"},
      {"0C0808", "7.62mm Fire"},
      {"0C0809", "7.62mm Fire"},
      {"0C080A", "7.62mm Fire"},
      {"0C0707", ""},
      {"0C0102", ""},
      {"0c0101", ""},
      // texts that are not three bytes name nothing
      {"", ""},
      {"02", ""},
      {"02010", ""},
      {"0201040", ""},
      {"02 104", ""},
      {"zz0000", ""},
  };
  TestStrings strings;
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(CodeToName(c.code, strings), c.caption) << '"' << c.code << '"';
  }
}

TEST(CodeToName, FireKeyIsNamedInEveryModeWithoutAskingForMacroNames) {
  TestStrings strings;
  TestMacroNames macros;
  macros.driver_count = 40;
  for (bool driver_only : {false, true}) {
    CaptionContext context;
    context.driver_only = driver_only;
    context.macro_names = &macros;
    // 0600F0 is a fixed code, matched before any macro reading, so the macro source is never
    // asked.
    EXPECT_EQ(CodeToName("0600F0", strings, context), "Fire Key");
  }
  EXPECT_TRUE(macros.asked.empty());
}

TEST(CodeToName, DeviceMemoryModeNamesTheSixMouseSlots) {
  TestStrings strings;
  TestMacroNames macros;
  CaptionContext context;
  context.macro_names = &macros;
  // With driver_only false, type 06 or 0E with last byte 0x21 names a mouse slot from the middle
  // byte: 01 to 04 give slots 1 to 4, 06 and 07 slots 5 and 6, 05 is skipped, and any other last
  // byte names nothing.
  const CaptionCase cases[] = {
      {"060121", "mouse macro 1"},
      {"0E0221", "mouse macro 2"},
      {"060321", "mouse macro 3"},
      {"0E0421", "mouse macro 4"},
      {"060621", "mouse macro 5"},
      {"0E0721", "mouse macro 6"},
      {"0e0121", "mouse macro 1"},  // only fixed codes are compared as text
      {"060521", ""},               // page 0x500 holds the fire macros, not a slot
      {"060120", ""},
      {"0600F1", ""},
  };
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(CodeToName(c.code, strings, context), c.caption) << c.code;
  }
  // The source is asked only for the seven codes that address a slot.
  EXPECT_EQ(macros.asked, (std::vector<std::string>{"slot 1", "slot 2", "slot 3", "slot 4",
                                                    "slot 5", "slot 6", "slot 1"}));
}

TEST(CodeToName, DriverOnlyModeNamesTheDriverMacroList) {
  TestStrings strings;
  TestMacroNames macros;
  macros.driver_count = 32;
  CaptionContext context;
  context.driver_only = true;
  context.macro_names = &macros;
  // Here the last byte must be 0x20, and the cases fit index = (middle byte − 1) / 8 for middle
  // bytes one above a multiple of 8: 0x09 gives 1, 0xF9 gives 0xF8 / 8 = 31, while 0x00 and 0x05
  // give nothing.
  const CaptionCase cases[] = {
      {"060120", "driver macro 0"},
      {"0E0920", "driver macro 1"},
      {"06F920", "driver macro 31"},
      {"060121", ""},  // a mouse slot address means nothing here
      {"060020", ""},
      {"060520", ""},
  };
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(CodeToName(c.code, strings, context), c.caption) << c.code;
  }
  macros.driver_count = 1;
  // Index 1 lies beyond a list of one, so the nullopt leaves the caption empty.
  EXPECT_EQ(CodeToName("060920", strings, context), "");
  // No mouse slot is asked in driver-only mode, not even for 060121.
  for (const std::string& asked : macros.asked) EXPECT_TRUE(asked.starts_with("driver")) << asked;
}

TEST(CodeToName, MacroCodesAreUnnamedWithoutAMacroSource) {
  TestStrings strings;
  // Without macro_names a macro code has no caption in either mode.
  EXPECT_EQ(CodeToName("060121", strings), "");
  CaptionContext driver_only;
  driver_only.driver_only = true;
  EXPECT_EQ(CodeToName("060120", strings, driver_only), "");
}

TEST(CodeToName, GunKeyLibraryNamesCodesByPositionInsteadOfGuns) {
  TestStrings strings;
  CaptionContext context;
  context.fire_macro_codes =
      std::array<std::string, 10>{"0C0102", "000000", "0C0101", "0C0303", "000000",
                                  "000000", "000000", "000000", "000000", "0C0101"};
  // A loaded list names a code Fire Macro plus its 1-based place; 0C0101 sits at places 3 and 10
  // and takes 10.
  const CaptionCase cases[] = {
      {"0C0102", "Fire Macro1"},
      {"0C0303", "Fire Macro4"},
      {"0C0101", "Fire Macro10"},  // listed twice: the later entry names it
      {"0C0202", ""},              // no gun name while a library is loaded
      {"0C0808", ""},
      {"0c0102", ""},
  };
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(CodeToName(c.code, strings, context), c.caption) << c.code;
  }

  // A list holding only 000000 still counts as loaded, so 0C0101 loses its gun name AKM; putting
  // it first gives Fire Macro1.
  context.fire_macro_codes->fill("000000");
  EXPECT_EQ(CodeToName("0C0101", strings, context), "");
  context.fire_macro_codes->front() = "0C0101";
  EXPECT_EQ(CodeToName("0C0101", strings, context), "Fire Macro1");
}

}  // namespace
}  // namespace zelt
