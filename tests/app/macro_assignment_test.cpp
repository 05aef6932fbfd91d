/*
 * Tests how a macro slot is chosen and filled. SlotForMacro and SlotForMacroOfFour pick a slot
 * from eighteen button codes and the names the slots hold. AssignMacroToSlot writes an entry into
 * the working copies and points a button's code at its slot. ChangeProfile1StringForDriverMode
 * adds distinct macros to the driver macro list instead. Entry builds the entries these calls
 * take, and AssignRig loads built-in image 1 into working copies and buttons that Target bundles
 * for each call.
 */
#include "app/macro_assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language.h"
#include "config/builtin_images.h"
#include "config/function_code.h"
#include "keys/function_captions.h"
#include "support/built_in_language.h"

namespace zelt {
namespace {

// Builds an entry of `size` zero bytes: the first 32 hold the encoded name, and bytes 32 to 35
// hold the stop mode, a length of 2, one event and a checksum, so `size` must be at least 36.
std::vector<std::uint8_t> Entry(const std::string& name, std::size_t size = 256,
                                std::uint8_t stop_mode = 0) {
  std::vector<std::uint8_t> entry(size, 0);
  auto field = EncodeMacroName(name);
  // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning void.
  EXPECT_TRUE(field.ok());
  std::copy(field->begin(), field->end(), entry.begin());
  entry[32] = stop_mode;
  entry[33] = 2;  // one event byte and the checksum
  entry[34] = 0xA1;
  // Checksum of the length and event: (2 + 0xA1) & 0xFF = 0xA3, and 0xA3 ^ 0x5A = 0xF9.
  entry[35] = static_cast<std::uint8_t>(((2 + 0xA1) & 0xFF) ^ 0x5A);
  return entry;
}

// Eighteen codes of left clicks with the given slots played by buttons 2, 3, ...
std::vector<std::string> CodesUsing(std::initializer_list<int> slots) {
  // Index 0 (button 1) keeps a left click, and each listed slot replaces the next button's code
  // with type 0x06 followed by the slot address's high and low bytes.
  std::vector<std::string> codes(18, std::string(kLeftClickCode));
  std::size_t button = 1;
  for (int slot : slots) {
    // Slots are numbered from 1, so slot 1 reads address table entry 0.
    const auto address = kMacroSlotAddresses[static_cast<std::size_t>(slot - 1)];
    codes[button++] = CodeBytesToText(0x06, static_cast<std::uint8_t>(address >> 8),
                                      static_cast<std::uint8_t>(address));
  }
  return codes;
}

TEST(SlotForMacro, ChoosesBySlotsInUseAndByName) {
  MacroSlots slots;
  const auto held = Entry("Held");
  // Slot 2 holds the name "Held", so cases with `picked_is_held` ask for a name that is already in
  // a slot.
  slots.SetSlot(2, std::span(held).first(32), std::span(held).subspan(32));
  const auto picked = Entry("New");
  const auto field = std::span(picked).first(32);
  const auto held_field = std::span(held).first(32);
  struct Case {
    std::vector<std::string> codes;
    bool picked_is_held;
    // `six` and `four` are the expected results of the six-slot and four-slot choosers, and an
    // empty optional means no slot is free.
    std::optional<int> six;
    std::optional<int> four;
  };
  const Case cases[] = {
      {CodesUsing({}), false, 1, 1},             // none used
      {CodesUsing({1}), false, 2, 2},            // prefix
      {CodesUsing({1, 2}), true, 2, 2},          // prefix, the name held by slot 2
      {CodesUsing({1, 2, 3, 4}), false, 5, {}},  // the four-slot variant has none left
      {CodesUsing({1, 3, 4}), false, 2, 2},      // gap
      {CodesUsing({2}), false, 1, 1},            // gap at slot 1
      {CodesUsing({3, 4, 5}), false, 1, 2},      // never slot 3; of four: the count's slot
      {CodesUsing({1, 2, 3, 4, 5, 6}), false, {}, {}},
      {CodesUsing({1, 2, 3, 4, 5, 6}), true, 2, 2},  // all used, but one slot holds the macro
      {CodesUsing({3, 5}), true, 4, 4},              // no name matching outside the prefix case
      {CodesUsing({5, 6}), false, 2, 1},
      {CodesUsing({1, 3}), false, 2, 2},  // 2 between two used slots
      {CodesUsing({2, 3}), false, 1, 1},
      // Of four: slot 4 once slot 3 is used and 4 is free, before the count's slot or the
      // lowest free one.
      {CodesUsing({3}), false, 1, 4},
      {CodesUsing({1, 2, 3}), false, 4, 4},
  };
  for (const auto& c : cases) {
    // Only the name's 32-byte field is passed, never the full entry.
    auto name = c.picked_is_held ? held_field : field;
    EXPECT_EQ(SlotForMacro(c.codes, slots, name), c.six) << testing::PrintToString(c.codes);
    EXPECT_EQ(SlotForMacroOfFour(c.codes, slots, name), c.four) << testing::PrintToString(c.codes);
  }
}

struct AssignRig {
  AssignRig() {
    const DataBuf& image = BuiltinImage(1);
    CopyParameterRegions(image, copies);
    CopyMacroAndFireRegions(image, copies);
    buttons.ReadCodesFrom(copies.profile);
  }
  MacroAssignmentTarget Target() {
    return {buttons,
            copies,
            slots,
            driver_macros,
            [this](std::string_view code) { return CodeToName(code, language); },
            language};
  }

  // Declared first, so it is bound before the constructor body runs; the Target lambda reads it
  // through `this` at each call.
  const Language& language = test_support::BuiltInLanguage(1);
  WorkingCopies copies;
  ButtonEditor buttons;
  MacroSlots slots;
  DriverMacroList driver_macros;
};

TEST(AssignMacroToSlot, FillsASlotAndPointsTheButtonAtIt) {
  AssignRig rig;
  const auto entry = Entry("M1");
  // Page 1, button 4, main page (false): with nothing in use, slot 1 is taken and the button gets
  // code "060121".
  MacroAssignment first = AssignMacroToSlot(rig.Target(), 1, 4, entry, false);
  ASSERT_EQ(first.refusal, MacroRefusal::kNone);
  EXPECT_EQ(first.code, "060121");
  EXPECT_EQ(rig.buttons.code(1, 4), "060121");
  EXPECT_EQ(rig.slots.slot_names()[0], "M1");
  // The whole entry lands at the start of macro_pages_a, the place of slot 1.
  EXPECT_TRUE(std::equal(entry.begin(), entry.end(), rig.copies.macro_pages_a.begin()));

  // The same macro for another button shares its slot; a stop-on-release macro gets type 0E.
  EXPECT_EQ(AssignMacroToSlot(rig.Target(), 2, 5, entry, false).code, "060121");
  // A new name with stop mode 1 takes slot 2 and gets type 0E instead of 06.
  EXPECT_EQ(AssignMacroToSlot(rig.Target(), 2, 6, Entry("M2", 256, 1), false).code, "0E0221");
  // Stop mode 2 is refused outright.
  EXPECT_EQ(AssignMacroToSlot(rig.Target(), 2, 7, Entry("M3", 256, 2), false).refusal,
            MacroRefusal::kBadStopMode);
}

TEST(AssignMacroToSlot, KeepsTheLastLeftClickAndTheEngineerPagesFourSlots) {
  AssignRig rig;
  // Every other button on page 1 loses its left click, so button 1 holds the only one.
  for (int button = 2; button <= 9; ++button) {
    rig.buttons.SetCode(1, button, "020004", rig.copies.profile);
  }
  rig.buttons.SetCode(1, 1, kLeftClickCode, rig.copies.profile);
  // Turning the last left click into a macro is refused, and the button keeps its code.
  MacroAssignment refused = AssignMacroToSlot(rig.Target(), 1, 1, Entry("M"), false);
  EXPECT_EQ(refused.refusal, MacroRefusal::kNoLeftClick);
  EXPECT_EQ(MacroRefusalStringId(refused.refusal), "Str108");
  EXPECT_EQ(MacroRefusalStringId(MacroRefusal::kDuplicateName), "Str106");
  EXPECT_EQ(rig.buttons.code(1, 1), kLeftClickCode);

  // On the engineer page (true), four distinct macros use up every slot, so a fifth is refused,
  // while the main page still finds slot 6.
  for (int slot = 1; slot <= 4; ++slot) {
    ASSERT_EQ(AssignMacroToSlot(rig.Target(), 2, slot + 1, Entry("E" + std::to_string(slot)), true)
                  .refusal,
              MacroRefusal::kNone);
  }
  EXPECT_EQ(AssignMacroToSlot(rig.Target(), 2, 6, Entry("E5"), true).refusal,
            MacroRefusal::kNoSlot);
  EXPECT_EQ(AssignMacroToSlot(rig.Target(), 2, 6, Entry("E5"), false).code, "060621");
}

TEST(AssignMacroToSlot, TheEngineerPageTakesSlotFourAfterAUsedSlotThree) {
  AssignRig rig;
  // Button 4 now points at slot 3, so the engineer page picks slot 4 and the main page picks slot
  // 1.
  rig.buttons.SetCode(1, 4, "060321", rig.copies.profile);
  EXPECT_EQ(AssignMacroToSlot(rig.Target(), 1, 5, Entry("C"), true).code, "060421");
  // The main page fills slot 1 first in the same place.
  EXPECT_EQ(AssignMacroToSlot(rig.Target(), 1, 5, Entry("C"), false).code, "060121");
}

// Driver-mode codes end in 20, and their middle byte steps by 8 per element: A is 0x01, B is 0x09,
// and a repeated A reuses 0x01.
TEST(ChangeProfile1StringForDriverMode, AddsEachDistinctMacroOnceUpToElement31) {
  AssignRig rig;
  EXPECT_EQ(ChangeProfile1StringForDriverMode(rig.Target(), 1, 4, Entry("A", 2048)).code, "060120");
  EXPECT_EQ(ChangeProfile1StringForDriverMode(rig.Target(), 1, 5, Entry("B", 2048)).code, "060920");
  EXPECT_EQ(ChangeProfile1StringForDriverMode(rig.Target(), 2, 5, Entry("A", 2048)).code, "060120");
  // A and B plus these 30 names fill 32 elements, and the last is element 31: 0x01 + 31 × 8 =
  // 0xF9.
  for (int i = 2; i < 32; ++i) {
    ASSERT_EQ(
        ChangeProfile1StringForDriverMode(rig.Target(), 1, 6, Entry("X" + std::to_string(i), 2048))
            .refusal,
        MacroRefusal::kNone);
  }
  EXPECT_EQ(rig.buttons.code(1, 6), "06F920");
  // A 33rd distinct name is refused, and the list stays at 32 elements.
  MacroAssignment past = ChangeProfile1StringForDriverMode(rig.Target(), 1, 7, Entry("Z", 2048));
  EXPECT_EQ(past.refusal, MacroRefusal::kNoSlot);
  EXPECT_EQ(rig.driver_macros.elements().size(), 32u);
  EXPECT_EQ(rig.driver_macros.Names()[1], "B");
}

}  // namespace
}  // namespace zelt
