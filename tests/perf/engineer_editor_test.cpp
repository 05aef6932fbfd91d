/*
 * Tests the engineer editor. It holds the sensor orientation in bits 4 to 6 of section A byte
 * 0x00, the fire-needs-Fn flag in bit 1 of that byte, and smoothing in bit 5 of byte 0x01. Section
 * B's last two bytes hold the vendor and product codes, and twenty y-offset bytes hold ten signed
 * offsets, each followed by its complement. Orientation combo entries map to codes through a fixed
 * table. A read followed by a write must reproduce the stored bytes, writes must keep foreign bits
 * for every fill, and driver mode takes smoothing from bit 7 of a state record.
 */
#include "perf/engineer_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/builtin_images.h"
#include "support/editor_fixtures.h"

namespace zelt {
namespace {

using test_support::kFills;

using ::testing::ElementsAre;

TEST(SensorOrientation, EntriesAndCodesMapBothWays) {
  // Entry i of the combo has code codes[i]; both directions of the map are checked for all eight
  // entries.
  const std::uint8_t codes[kOrientationEntries] = {7, 2, 4, 1, 6, 5, 0, 3};
  for (int entry = 0; entry < kOrientationEntries; ++entry) {
    EXPECT_EQ(OrientationCodeOfEntry(entry), codes[entry]) << entry;
    EXPECT_EQ(OrientationEntryOfCode(codes[entry]), entry) << entry;
  }
  EXPECT_EQ(OrientationEntryOfCode(4), 2);  // "180°"
  // Codes with no entry, here 8 and 0xFF, fall to entry 2, the same entry as code 4.
  EXPECT_EQ(OrientationEntryOfCode(8), 2);
  EXPECT_EQ(OrientationEntryOfCode(0xFF), 2);
}

TEST(EngineerEditor, ReadsEachFieldAndWritesItBackAsStored) {
  WorkingCopies copies;
  copies.section_a[0x00] = 0x45;  // orientation 4, trigger off
  copies.section_a[0x01] = 0xF8;  // smoothing on
  copies.section_b[6] = 0x12;
  copies.section_b[7] = 0x34;
  const std::uint8_t y[20] = {0xF6, 0x09, 0x80, 0x7F, 0x7F, 0x80, 0x00, 0xFF, 0x01, 0xFE,
                              0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
  std::copy(std::begin(y), std::end(y), copies.y_offsets.begin());

  EngineerEditor editor;
  editor.ReadFrom(copies);
  EXPECT_EQ(editor.vendor_code(), 0x12);
  EXPECT_EQ(editor.product_code(), 0x34);
  EXPECT_EQ(editor.orientation_entry(), 2);
  EXPECT_TRUE(editor.smoothing());
  EXPECT_FALSE(editor.fire_needs_fn());
  // Offsets are read as two's-complement bytes: 0xF6 is -10, 0x80 is -128, 0x7F is 127, and y[10]
  // = 0xFF is offset 5 = -1.
  EXPECT_EQ(editor.y_offset(0), -10);
  EXPECT_EQ(editor.y_offset(1), -128);
  EXPECT_EQ(editor.y_offset(2), 127);
  EXPECT_EQ(editor.y_offset(5), -1);

  WorkingCopies out = copies;
  // Zeroing the offsets first means equality proves WriteTo rewrote all twenty bytes, the
  // complements included.
  out.y_offsets.fill(0);
  editor.WriteTo(out);
  EXPECT_EQ(out.y_offsets, copies.y_offsets);
  EXPECT_EQ(out.section_a, copies.section_a);
  EXPECT_EQ(out.section_b, copies.section_b);
}

TEST(EngineerEditor, WritesOnlyItsOwnBits) {
  EngineerEditor editor;
  editor.SetVendorCode(0x2E);
  editor.SetProductCode(0x7A);
  editor.SetOrientationEntry(4);  // "X Reverse", code 6
  editor.SetOrientationEntry(8);  // ignored
  editor.SetSmoothing(false);
  editor.SetFireNeedsFn(true);
  // Offsets clamp to a signed byte: 200 becomes 127 (0x7F, complement 0x80), and -200 becomes -128
  // at entries 18 and 19 (0x80, complement 0x7F).
  editor.SetYOffset(0, 200);
  editor.SetYOffset(9, -200);
  for (std::uint8_t fill : kFills) {
    WorkingCopies copies;
    copies.section_a.fill(fill);
    copies.section_b.fill(fill);
    copies.y_offsets.fill(fill);
    editor.WriteTo(copies);
    std::array<std::uint8_t, 48> expected_a;
    expected_a.fill(fill);
    // Bits 0, 2, 3 and 7 keep the fill. Code 6 shifted to bits 4 to 6 gives 0x60, and the
    // fire-needs-Fn flag sets bit 1.
    expected_a[0x00] = static_cast<std::uint8_t>((fill & 0x8D) | 0x60 | 0x02);
    // Smoothing off clears only bit 5 of byte 0x01.
    expected_a[0x01] = static_cast<std::uint8_t>(fill & ~0x20);
    EXPECT_EQ(copies.section_a, expected_a);
    EXPECT_THAT(copies.section_b, ElementsAre(fill, fill, fill, fill, fill, fill, 0x2E, 0x7A));
    EXPECT_EQ(copies.y_offsets[0], 0x7F);
    EXPECT_EQ(copies.y_offsets[1], 0x80);
    EXPECT_EQ(copies.y_offsets[2], 0x00);
    EXPECT_EQ(copies.y_offsets[3], 0xFF);
    EXPECT_EQ(copies.y_offsets[18], 0x80);
    EXPECT_EQ(copies.y_offsets[19], 0x7F);
  }
}

TEST(EngineerEditor, DriverModeTakesSmoothingFromTheStateRecord) {
  EngineerEditor editor;
  // 0x02 and 0x82 differ only in bit 7, which alone decides smoothing.
  editor.ReadDriverSmoothing(DriverStateRecord{{0x02, 0, 0, 0}});
  EXPECT_FALSE(editor.smoothing());
  editor.ReadDriverSmoothing(DriverStateRecord{{0x82, 0, 0, 0}});
  EXPECT_TRUE(editor.smoothing());
}

}  // namespace
}  // namespace zelt
