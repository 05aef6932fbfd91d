/*
 * Tests the configuration image layer: the built-in images, the per-section check-and-repair
 * functions, bit-field accessors, the driver state record and macro slot addressing. `Copy` lifts
 * a region of a `DataBuf` into a fixed-size array, because the section checks work on such arrays
 * in place. The tests treat a check's true result as "bytes were repaired" and false as "left
 * unchanged". Most expectations pin exact bytes, so a change to a default or a built-in table
 * shows up here.
 */
#include "config/config_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/builtin_images.h"
#include "util/checksum.h"

namespace zelt {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// N must be at least the region's length; if the region is shorter, the tail of the array stays
// zero from value-initialisation.
template <std::size_t N>
std::array<std::uint8_t, N> Copy(const DataBuf& image, Region region) {
  std::array<std::uint8_t, N> copy{};
  auto bytes = RegionOf(image, region);
  std::copy(bytes.begin(), bytes.end(), copy.begin());
  return copy;
}

TEST(BuiltinImages, PassEveryCheckUnchanged) {
  for (int number : {1, 2, 3}) {
    const DataBuf& image = BuiltinImage(number);
    auto a = Copy<48>(image, regions::kSectionA);
    auto b = Copy<8>(image, regions::kSectionB);
    auto profile = Copy<55>(image, regions::kProfile);
    auto fire_key = Copy<11>(image, regions::kFireKey);
    EXPECT_FALSE(CheckParameterASection(a)) << number;
    EXPECT_FALSE(CheckParameterBSection(b)) << number;
    EXPECT_FALSE(CheckProfileSection(profile)) << number;
    EXPECT_FALSE(CheckFireKeySection(fire_key)) << number;
    // Everything from offset 0x100 to the end of each built-in image must be zero.
    EXPECT_TRUE(std::all_of(image.begin() + 0x100, image.end(), [](auto v) { return v == 0; }));
  }
  EXPECT_EQ(BuiltinImage(1)[0x2F], 0xF1);
  EXPECT_EQ(BuiltinImage(1)[0x76], 0xCA);
  EXPECT_EQ(BuiltinImage(1)[0xFA], 0x96);
  EXPECT_EQ(BuiltinImage(1)[0x36], 0xFF);
  EXPECT_EQ(BuiltinImage(1)[0x37], 0xFF);
}

TEST(BuiltinImages, TwoAndThreeDifferFromOneOnlyWhereTheyShould) {
  // Images 2 and 3 are identical, so only image 2 is compared against image 1 below.
  EXPECT_EQ(BuiltinImage(2), BuiltinImage(3));
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < kImageSize; ++i) {
    if (BuiltinImage(1)[i] != BuiltinImage(2)[i]) differing.push_back(i);
  }
  // Bytes 0x4F..0x5A and 0x6A..0x75 change where the new code differs from image 1's.
  EXPECT_THAT(differing, ElementsAre(0x02, 0x24, 0x2F, 0x4F, 0x52, 0x55, 0x58, 0x5A, 0x6A, 0x6D,
                                     0x70, 0x73, 0x75, 0x76));
  // The end iterator is exclusive, so this covers the twelve bytes 0x4F through 0x5A.
  EXPECT_THAT(std::vector(BuiltinImage(2).begin() + 0x4F, BuiltinImage(2).begin() + 0x5B),
              ElementsAre(0x05, 0, 0, 0x07, 0, 0, 0x08, 0, 0, 0x06, 0x00, 0xF0));
}

TEST(SectionChecks, AnAllFFImageIsRepairedEverywhere) {
  DataBuf image;
  image.fill(0xFF);
  auto a = Copy<48>(image, regions::kSectionA);
  // Pins the checksum of 47 bytes of 0xFF, taken before repair. After repair, byte 0x2F holds
  // 0x79.
  EXPECT_EQ(Checksum(std::span(a).first(47)), 0x8B);
  EXPECT_TRUE(CheckParameterASection(a));
  EXPECT_THAT(std::vector(a.begin(), a.begin() + 0x1A),
              ElementsAre(0xFF, 0xFE, 0x04, 0x00, 0xFF, 0x00, 1, 2, 3, 4, 5, 6, 7, 1, 4, 3, 0, 2, 5,
                          6, 0xFF, 0, 0, 0, 0xFF, 0));
  EXPECT_EQ(a[0x2F], 0x79);

  auto b = Copy<8>(image, regions::kSectionB);
  EXPECT_TRUE(CheckParameterBSection(b));
  // The first six bytes form three value/complement pairs. Each bad pair takes its own default
  // (0x01/0xFE, 0x01/0xFE, 0x00/0xFF), while bytes 6 and 7 are left as they were.
  EXPECT_THAT(b, ElementsAre(0x01, 0xFE, 0x01, 0xFE, 0x00, 0xFF, 0xFF, 0xFF));

  auto profile = Copy<55>(image, regions::kProfile);
  EXPECT_TRUE(CheckProfileSection(profile));
  // The repaired profile holds two identical 27-byte copies of these codes, followed by a checksum
  // byte at index 54.
  const std::vector<std::uint8_t> codes = {1, 1, 0, 1, 4,    0, 1, 2, 0, 1, 8, 0, 1, 0x10,
                                           0, 5, 0, 0, 0x0F, 0, 0, 2, 8, 7, 9, 0, 0};
  EXPECT_THAT(std::vector(profile.begin(), profile.begin() + 27), ElementsAreArray(codes));
  EXPECT_THAT(std::vector(profile.begin() + 27, profile.begin() + 54), ElementsAreArray(codes));
  EXPECT_TRUE(SectionChecksumValid(profile));

  auto fire_key = Copy<11>(image, regions::kFireKey);
  EXPECT_TRUE(CheckFireKeySection(fire_key));
  EXPECT_THAT(fire_key,
              ElementsAre(0x0A, 0xFD, 0x02, 0xA1, 0xFE, 0x03, 0x21, 0xFE, 0x64, 0xFC, 0x70));
}

TEST(SectionChecks, SectionBPairsAreJudgedEachOnItsOwn) {
  // Only the 0x42/0x42 pair fails the complement rule, so it alone is reset: 0x02+0xFD and
  // 0x80+0x7F both sum to 0xFF.
  std::array<std::uint8_t, 8> b = {0x02, 0xFD, 0x42, 0x42, 0x80, 0x7F, 9, 9};
  EXPECT_TRUE(CheckParameterBSection(b));
  EXPECT_THAT(b, ElementsAre(0x02, 0xFD, 0x01, 0xFE, 0x80, 0x7F, 9, 9));
}

TEST(LightingFamily, ReadsInTheSpecifiedOrderAndWritesBackTheSameFamily) {
  struct Case {
    std::uint8_t b0, b1;
    LightingFamily family;
  };
  // The family comes from bit 7 of byte 0 together with bits 3 and 4 (mask 0x18) of byte 1.
  for (Case c :
       {Case{0x00, 0x18, LightingFamily::kFlowing}, Case{0x80, 0x10, LightingFamily::kBreathing},
        Case{0x80, 0x18, LightingFamily::kTwoColour},
        Case{0x80, 0x00, LightingFamily::kSynchronous}}) {
    EXPECT_EQ(ReadLightingFamily(c.b0, c.b1), c.family) << int(c.b0) << " " << int(c.b1);
  }
  for (auto family : {LightingFamily::kFlowing, LightingFamily::kTwoColour,
                      LightingFamily::kSynchronous, LightingFamily::kBreathing}) {
    // 0x00, 0x18 and 0xE7 start the family bits clear, set, and with only the other bits set, so
    // each write is tested from every starting state.
    for (int bits : {0x00, 0x18, 0xE7}) {
      const auto b1 = static_cast<std::uint8_t>(bits);
      std::uint8_t byte0 = 0x45, byte1 = b1;
      WriteLightingFamily(family, byte0, byte1);
      EXPECT_EQ(ReadLightingFamily(byte0, byte1), family);
      EXPECT_EQ(byte0 & 0x7F, 0x45) << "other bits of byte 0 are kept";
      EXPECT_EQ(byte1 & 0xE7, b1 & 0xE7) << "other bits of byte 1 are kept";
    }
  }
  // The flowing family leaves bit 4 as it was.
  std::uint8_t byte0 = 0x80, byte1 = 0x10;
  // Flowing sets bit 3 while keeping bit 4 as found, so 0x10 becomes 0x18.
  WriteLightingFamily(LightingFamily::kFlowing, byte0, byte1);
  EXPECT_EQ(byte1, 0x18);
}

TEST(BitFields, OrientationAndLedCountKeepTheirNeighbours) {
  EXPECT_EQ(OrientationCode(BuiltinImage(1)[0]), 4);
  std::uint8_t byte0 = 0x8F;
  // The code sits in bits 4 to 6: 0x8F has 0 there, and after setting 6 they read 110, giving
  // 0xEF.
  SetOrientationCode(byte0, 6);
  EXPECT_EQ(byte0, 0xEF);
  EXPECT_EQ(OrientationCode(byte0), 6);

  EXPECT_EQ(LedCount(BuiltinImage(1)[3]), 10);
  std::uint8_t byte3 = 0x38;
  // The low nibble 0x8 survives both writes. Only the upper bits change, to 0x0 for 13 and 0x9 for
  // 4.
  SetLedCount(byte3, 13);
  EXPECT_EQ(byte3, 0x08);
  SetLedCount(byte3, 4);
  EXPECT_EQ(byte3, 0x98);
}

TEST(DriverStateRecord, EachSetterChangesOnlyItsOwnField) {
  // Byte 0 holds the level with smoothing in bit 7, byte 1 the lighting state and byte 3 the DPI
  // value index. Byte 2 is never written by any setter.
  DriverStateRecord record{{0xFF, 0xFF, 0xFF, 0xFF}};
  record.SetLevel(3);
  EXPECT_THAT(record.bytes, ElementsAre(0x83, 0xFF, 0xFF, 0xFF));  // smoothing stays on
  record.SetSmoothing(false);
  EXPECT_THAT(record.bytes, ElementsAre(0x03, 0xFF, 0xFF, 0xFF));
  record.SetLightingState(0x42);
  record.SetDpiValueIndex(0x07);
  EXPECT_THAT(record.bytes, ElementsAre(0x03, 0x42, 0xFF, 0x07));  // byte 2 is carried
  record.SetSmoothing(true);
  EXPECT_EQ(record.level(), 3);
  EXPECT_TRUE(record.smoothing());
  EXPECT_EQ(record.level_byte(), 0x83);
  EXPECT_EQ(record.lighting_state(), 0x42);
  EXPECT_EQ(record.dpi_value_index(), 0x07);
}

TEST(DriverStateFromImage, TakesLevelSmoothingLightingAndTheLevelsValueIndex) {
  // Image 1: current level index 1, smoothing on (0x01 bit 5), lighting 0x42, and value index 4
  // at 0x07 for that level.
  EXPECT_THAT(DriverStateFromImage(BuiltinImage(1)).bytes, ElementsAre(0x81, 0x42, 0x00, 0x04));

  DataBuf image = BuiltinImage(1);
  // 0x30 is the current level index, and 0x32 the lighting state. Writing 0xDF to 0x01 clears only
  // bit 5, the smoothing bit.
  image[0x30] = 0x03;
  image[0x01] = 0xDF;  // everything but smoothing
  image[0x32] = 0x0B;
  // Level 3's value index lives at 0x09, while level 1's lives at 0x07, matching 0x06 plus the
  // level.
  image[0x09] = 0x0A;
  EXPECT_THAT(DriverStateFromImage(image).bytes, ElementsAre(0x03, 0x0B, 0x00, 0x0A));
}

TEST(MacroSlotAddresses, SlotsAndTheirNameAndRecordAddressesMatch) {
  struct Case {
    int slot;
    std::uint16_t code_address, name_address, record_address;
  };
  // Slots 1 to 4 use pages 1 to 4, and slots 5 and 6 skip to pages 6 and 7. Within each page the
  // name is at offset 0x00, the record at 0x20 and the code at 0x21.
  const Case cases[] = {{1, 0x0121, 0x0100, 0x0120}, {2, 0x0221, 0x0200, 0x0220},
                        {3, 0x0321, 0x0300, 0x0320}, {4, 0x0421, 0x0400, 0x0420},
                        {5, 0x0621, 0x0600, 0x0620}, {6, 0x0721, 0x0700, 0x0720}};
  for (const Case& c : cases) {
    // The address table is indexed by slot minus one.
    EXPECT_EQ(kMacroSlotAddresses[static_cast<std::size_t>(c.slot - 1)], c.code_address);
    EXPECT_EQ(MacroSlotOfAddress(c.code_address), c.slot);
    EXPECT_EQ(MacroNameAddress(c.slot), c.name_address);
    EXPECT_EQ(MacroRecordAddress(c.slot), c.record_address);
  }
  // The fire area's page is no slot; nor is any other byte of a slot's page.
  const std::uint16_t others[] = {0x0521, 0x0120, 0x0122, 0x0100, 0x00F0, 0x0000, 0xFFFF};
  // Only a slot's exact code address maps back to it; neighbouring bytes, page starts and page 5
  // all give nullopt.
  for (std::uint16_t address : others) {
    EXPECT_EQ(MacroSlotOfAddress(address), std::nullopt) << address;
  }
}

}  // namespace
}  // namespace zelt
