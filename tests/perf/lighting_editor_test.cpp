/*
 * Tests the lighting editor, which spreads the LED state over section A bytes 0x00 to 0x04 and
 * section B bytes 2 and 3. The kind is split between bit 7 of byte 0x00 and bits 3 and 4 of byte
 * 0x01. The DPI switches sit in bits 0 and 2 of byte 0x00, full brightness in bit 3 of byte 0x03,
 * and the LED count in that byte's high nibble. Section B's state byte, followed by its
 * complement, packs one more than the kind's mode index in bits 0 to 2, an LED-off flag in bit 3,
 * and for the flowing kind a step in bits 5 to 7. Driver mode keeps the kind and exchanges the
 * state byte through a record.
 */
#include "perf/lighting_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/builtin_images.h"
#include "support/editor_fixtures.h"

namespace zelt {
namespace {

using test_support::kFills;
using test_support::Sections;
using test_support::SectionsOfImage1;

using ::testing::ElementsAre;

TEST(LightingEditor, ReadsImage1) {
  const Sections s = SectionsOfImage1();
  LightingEditor editor;
  editor.ReadFrom(s.a, s.b);
  EXPECT_EQ(editor.kind(), LightingFamily::kFlowing);
  EXPECT_TRUE(editor.mid_dpi_switch());
  EXPECT_TRUE(editor.left_dpi_switch());
  EXPECT_TRUE(editor.full_brightness());
  EXPECT_EQ(editor.led_count(), 10);
  for (int mode = 0; mode < kLightingModeCount; ++mode) EXPECT_TRUE(editor.mode_offered(mode));
  // 0x42: low bits 2 give mode index 1, 0x40 = 2 << 5 gives step 2, and bit 3 is clear so the LED
  // is on.
  EXPECT_EQ(editor.flowing_mode(), 1);  // 0x42: mode 2, step 2, on
  EXPECT_EQ(editor.step(), 2);
  EXPECT_TRUE(editor.led_on());
}

TEST(LightingEditor, KindsReadAndWriteTheirFamilyBits) {
  struct Case {
    std::uint8_t byte00, byte01;
    LightingFamily kind;
    std::uint8_t written00, written01;  // written over 0x00 = 0x7F/0x01 = 0xC7 (bits 3, 4 clear)
    std::uint8_t written01_from_ff;     // written over 0x01 = 0xFF
  };
  // Byte 0x00 bit 7 clear means flowing whatever byte 0x01 holds. With bit 7 set, bit 3 of 0x01
  // means two-colour, bit 4 alone means breathing, and neither means synchronous. Flowing and
  // two-colour set bit 3 and leave bit 4, breathing sets 4 and clears 3, and synchronous clears
  // both.
  const Case cases[] = {
      {0x00, 0x00, LightingFamily::kFlowing, 0x7F, 0xCF, 0xFF},
      {0x80, 0x18, LightingFamily::kTwoColour, 0xFF, 0xCF, 0xFF},
      {0x80, 0x08, LightingFamily::kTwoColour, 0xFF, 0xCF, 0xFF},
      {0x80, 0x10, LightingFamily::kBreathing, 0xFF, 0xD7, 0xF7},
      {0x80, 0x00, LightingFamily::kSynchronous, 0xFF, 0xC7, 0xE7},
  };
  for (const Case& c : cases) {
    Sections s = SectionsOfImage1();
    s.a[0x00] = c.byte00;
    s.a[0x01] = c.byte01;
    LightingEditor editor;
    editor.ReadFrom(s.a, s.b);
    EXPECT_EQ(editor.kind(), c.kind) << int{c.byte00} << "/" << int{c.byte01};

    // The switches are on in every case, so bits 0 and 2 stay set.
    editor.SetMidDpiSwitch(true);
    editor.SetLeftDpiSwitch(true);
    s.a[0x00] = 0x7F;
    s.a[0x01] = 0xC7;
    editor.WriteTo(s.a, s.b);
    EXPECT_EQ(s.a[0x00], c.written00);
    EXPECT_EQ(s.a[0x01], c.written01);
    s.a[0x01] = 0xFF;
    editor.WriteTo(s.a, s.b);
    EXPECT_EQ(s.a[0x01], c.written01_from_ff);
  }
}

TEST(LightingEditor, StateByteCarriesTheKindsModeTheLedOffBitAndTheFlowingStep) {
  struct Case {
    LightingFamily kind;
    bool on;
    std::uint8_t expected;
  };
  // Flowing mode index 4, two-colour mode index 2, step 6 in every case.
  const Case cases[] = {
      {LightingFamily::kFlowing, true, 0xC5},     {LightingFamily::kFlowing, false, 0xCD},
      {LightingFamily::kTwoColour, true, 0x03},   {LightingFamily::kTwoColour, false, 0x0B},
      {LightingFamily::kSynchronous, true, 0x00}, {LightingFamily::kBreathing, false, 0x08},
  };
  for (const Case& c : cases) {
    LightingEditor editor;
    editor.SetKind(c.kind);
    editor.SetFlowingMode(4);
    editor.SetTwoColourMode(2);
    editor.SetStep(6);
    editor.SetLedOn(c.on);
    EXPECT_EQ(editor.StateByte(), c.expected);

    // Reading the byte back gives the same state for the kind.
    LightingEditor back;
    back.SetKind(c.kind);
    back.ReadStateByte(c.expected);
    EXPECT_EQ(back.StateByte(), c.expected);
    EXPECT_EQ(back.led_on(), c.on);
  }
}

TEST(LightingEditor, ModeFieldZeroKeepsTheSelectionAndOfferedModesSelectTheFirstEntry) {
  Sections s = SectionsOfImage1();
  // A mode field of 0 names no mode; 0x60 is step 3.
  s.b[2] = 0x00 | 0x60;  // no mode, step 3
  LightingEditor editor;
  editor.SetFlowingMode(5);
  editor.ReadFrom(s.a, s.b);
  // Reading the offered modes re-selects the first entry; the state byte names no mode.
  EXPECT_EQ(editor.flowing_mode(), 0);
  EXPECT_EQ(editor.step(), 3);

  editor.SetFlowingMode(5);
  editor.ReadStateByte(0x08);
  // A state byte whose mode field is 0 leaves the selected mode at 5 and still reads the off bit.
  EXPECT_EQ(editor.flowing_mode(), 5);
  EXPECT_FALSE(editor.led_on());

  editor.SetModeOffered(0, false);
  EXPECT_EQ(editor.flowing_mode(), 0);  // still selected although no longer offered
  // The state byte carries index 0 + 1 = 1 even though mode 0 is no longer offered.
  EXPECT_EQ(editor.StateByte() & 0x07, 1);
}

TEST(LightingEditor, TwoColourKindReadsItsOwnModeAndWritesNoStep) {
  Sections s = SectionsOfImage1();
  s.a[0x00] |= 0x80;
  s.b[2] = 0xE6;  // mode 6, step bits set
  LightingEditor editor;
  editor.ReadFrom(s.a, s.b);
  // Two-colour reads mode field 6 as index 5. Its state byte keeps only the mode, so 0xE6 loses
  // its step bits and becomes 0x06.
  EXPECT_EQ(editor.two_colour_mode(), 5);
  EXPECT_EQ(editor.flowing_mode(), 0);
  EXPECT_EQ(editor.StateByte(), 0x06);
}

TEST(LightingEditor, LedCountNibblesAboveNineLeaveTheCount) {
  for (int nibble = 0; nibble <= 15; ++nibble) {
    Sections s = SectionsOfImage1();
    s.a[0x03] = static_cast<std::uint8_t>(nibble << 4);
    LightingEditor editor;
    editor.SetLedCount(7);
    editor.ReadFrom(s.a, s.b);
    // The count is 13 minus the high nibble: nibble 3 is 10 LEDs and nibble 9 is 4. Nibbles 10 to
    // 15 leave the earlier count of 7, and with bit 3 clear full brightness reads false.
    EXPECT_EQ(editor.led_count(), nibble <= 9 ? 13 - nibble : 7) << nibble;
    EXPECT_FALSE(editor.full_brightness());
  }
  // 0xA8: full brightness, the count shown before (10, from image 1) stays and is written.
  Sections s = SectionsOfImage1();
  LightingEditor editor;
  editor.ReadFrom(s.a, s.b);
  s.a[0x03] = 0xA8;
  editor.ReadFrom(s.a, s.b);
  EXPECT_TRUE(editor.full_brightness());
  EXPECT_EQ(editor.led_count(), 10);
  editor.WriteTo(s.a, s.b);
  // Count 10 goes out as nibble 3, with 0x08 for full brightness: 0x38.
  EXPECT_EQ(s.a[0x03], 0x38);
}

TEST(LightingEditor, OfferedModesAreWrittenWithTheMarkerOnlyForTheFlowingKind) {
  for (LightingFamily kind : {LightingFamily::kFlowing, LightingFamily::kTwoColour,
                              LightingFamily::kSynchronous, LightingFamily::kBreathing}) {
    LightingEditor editor;
    editor.SetKind(kind);
    editor.SetModeOffered(1, false);
    editor.SetModeOffered(6, false);
    Sections s = SectionsOfImage1();
    // Offered modes sit at bits 1 to 7 of byte 0x04, mode m at bit m + 1.
    s.a[0x04] = 0x40;
    editor.WriteTo(s.a, s.b);
    // For the flowing kind, with modes 1 and 6 off, 0x7B is written, bit 0 set alongside the mode
    // bits. Other kinds leave the byte as it was.
    EXPECT_EQ(s.a[0x04], kind == LightingFamily::kFlowing ? 0x7B : 0x40);

    // Read always, whatever the kind.
    LightingEditor back;
    s.a[0x04] = 0x7A;
    back.ReadFrom(s.a, s.b);
    EXPECT_THAT(
        std::vector<bool>({back.mode_offered(0), back.mode_offered(1), back.mode_offered(6)}),
        ElementsAre(true, false, false));
  }
}

TEST(LightingEditor, WritesOnlyItsOwnBits) {
  LightingEditor editor;
  editor.SetKind(LightingFamily::kTwoColour);  // bit 4 of 0x01 not written, 0x04 not written
  editor.SetLedOn(false);
  editor.SetMidDpiSwitch(true);
  editor.SetLeftDpiSwitch(false);
  editor.SetFullBrightness(false);
  editor.SetLedCount(6);
  editor.SetTwoColourMode(3);
  for (std::uint8_t fill : kFills) {
    Sections s;
    s.a.fill(fill);
    s.b.fill(fill);
    editor.WriteTo(s.a, s.b);
    std::array<std::uint8_t, 48> expected_a;
    expected_a.fill(fill);
    // Bits 0, 2 and 7 are owned: two-colour sets bit 7, the mid switch sets bit 0, and the left
    // switch off clears bit 2.
    expected_a[0x00] = static_cast<std::uint8_t>((fill & 0x7A) | 0x81);
    expected_a[0x01] = static_cast<std::uint8_t>(fill | 0x08);
    // Count 6 is nibble 13 - 6 = 7; full brightness off clears bit 3.
    expected_a[0x03] = static_cast<std::uint8_t>((fill & 0x07) | 0x70);
    EXPECT_EQ(s.a, expected_a);
    // Mode 3 plus one with the off bit gives 0x04 | 0x08 = 0x0C, followed by its complement 0xF3.
    EXPECT_THAT(s.b, ElementsAre(fill, fill, 0x0C, 0xF3, fill, fill, fill, fill));
  }
}

TEST(LightingEditor, DriverModeKeepsTheKindAndUsesTheStateRecord) {
  Sections s = SectionsOfImage1();  // section A says flowing
  LightingEditor editor;
  editor.SetKind(LightingFamily::kTwoColour);  // as the mouse reported it
  const DriverStateRecord record_in{{0x01, 0x0D, 0x00, 0x04}};
  // Record byte 1 is the state byte: 0x0D is two-colour index 4 with the off bit, while the LED
  // count still comes from section A.
  editor.ReadDriverFrom(s.a, record_in);
  EXPECT_EQ(editor.kind(), LightingFamily::kTwoColour);
  EXPECT_EQ(editor.two_colour_mode(), 4);
  EXPECT_FALSE(editor.led_on());
  EXPECT_EQ(editor.led_count(), 10);

  editor.SetMidDpiSwitch(false);
  for (std::uint8_t fill : kFills) {
    std::array<std::uint8_t, 48> a;
    a.fill(fill);
    DriverStateRecord record{{0x81, 0xEE, 0x33, 0x09}};
    editor.WriteDriverTo(a, record);
    std::array<std::uint8_t, 48> expected_a;
    expected_a.fill(fill);
    // Driver writes touch only the switch bits of byte 0x00: mid off clears bit 0 and left, still
    // on from image 1, sets bit 2.
    expected_a[0x00] = static_cast<std::uint8_t>((fill & ~0x05) | 0x04);
    EXPECT_EQ(a, expected_a);
    // Only record byte 1 is replaced by the state byte; bytes 0, 2 and 3 keep their values.
    EXPECT_THAT(record.bytes, ElementsAre(0x81, 0x0D, 0x33, 0x09));
  }
}

}  // namespace
}  // namespace zelt
