#pragma once
// The configuration image: a byte-exact copy of the mouse's 2048-byte memory, the working copies
// the editors use, the four section checks with their repair values, and the field rules shared
// by several editors. Where each byte lies is in config/layout.h.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/layout.h"
#include "util/bits.h"
#include "util/rgb_colour.h"

namespace zelt {

using DataBuf = std::array<std::uint8_t, kImageSize>;

// Working copies are typed by their region's length.
using SectionACopy = std::array<std::uint8_t, regions::kSectionA.length>;
using SectionBCopy = std::array<std::uint8_t, regions::kSectionB.length>;
using ProfileCopy = std::array<std::uint8_t, regions::kProfile.length>;
using FireCodesCopy = std::array<std::uint8_t, regions::kFireCodes.length>;
using YOffsetsCopy = std::array<std::uint8_t, regions::kYOffsets.length>;
using FireColoursCopy = std::array<std::uint8_t, regions::kFireColours.length>;
using FireKeyCopy = std::array<std::uint8_t, regions::kFireKey.length>;
using MacroPagesACopy = std::array<std::uint8_t, regions::kMacroPagesA.length>;
using FireAreaCopy = std::array<std::uint8_t, regions::kFireArea.length>;
using FireRecordsCopy = std::array<std::uint8_t, layout::fire_area::kRecords.length>;
using MacroPagesBCopy = std::array<std::uint8_t, regions::kMacroPagesB.length>;

// One copy per region; the editors work on these, never on DataBuf.
struct WorkingCopies {
  SectionACopy section_a{};
  SectionBCopy section_b{};
  ProfileCopy profile{};
  FireCodesCopy fire_codes{};
  YOffsetsCopy y_offsets{};
  FireColoursCopy fire_colours{};
  FireKeyCopy fire_key{};
  MacroPagesACopy macro_pages_a{};
  FireAreaCopy fire_area{};
  // A second copy of the ten fire macro records, kept apart from the area copy.
  FireRecordsCopy fire_records{};
  MacroPagesBCopy macro_pages_b{};
};

// The bytes of a region inside the image.
std::span<std::uint8_t> RegionOf(DataBuf& image, Region region);
std::span<const std::uint8_t> RegionOf(const DataBuf& image, Region region);

// Moves regions between the image and their working copies. The parameter regions are the seven
// below 0x100 (sections A, B, the profile, the three fire tables and the fire key); the macro and
// fire regions are the two macro page copies and the fire area, whose ten records also go to
// their second copy when read.
void CopyParameterRegions(const DataBuf& image, WorkingCopies& copies);
void CopyMacroAndFireRegions(const DataBuf& image, WorkingCopies& copies);
void PutParameterRegions(const WorkingCopies& copies, DataBuf& image);
void PutMacroAndFireRegions(const WorkingCopies& copies, DataBuf& image);
// Copies the ten records of the fire area copy into their second copy, and back.
void CopyFireRecords(WorkingCopies& copies);
void PutFireRecords(WorkingCopies& copies);

// Recomputes the last byte of a section (A, profile, fire key) from the bytes before it.
void WriteSectionChecksum(std::span<std::uint8_t> section);
bool SectionChecksumValid(std::span<const std::uint8_t> section);

// The four checks. Each returns true when it had to repair its copy.
bool CheckParameterASection(SectionACopy& section_a);
bool CheckParameterBSection(SectionBCopy& section_b);
bool CheckProfileSection(ProfileCopy& profile);
bool CheckFireKeySection(FireKeyCopy& fire_key);

// Writes `value` at `offset` and its complement right after it.
void PutWithComplement(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value);

// Lighting family, kept in section A byte 0x00 bit 7 and byte 0x01 bits 3 and 4.
enum class LightingFamily { kFlowing, kTwoColour, kSynchronous, kBreathing };
LightingFamily ReadLightingFamily(std::uint8_t byte00, std::uint8_t byte01);
void WriteLightingFamily(LightingFamily family, std::uint8_t& byte00, std::uint8_t& byte01);
// The family's name as the editors and the command line write it: "MCULED" (flowing), "RBLED"
// (two-colour), "SyncLED", "BreLED".
std::string_view LightingFamilyName(LightingFamily family);

// Sensor orientation code, section A byte 0x00 bits 4 to 6.
std::uint8_t OrientationCode(std::uint8_t byte00);
void SetOrientationCode(std::uint8_t& byte00, std::uint8_t code);

// LED count 4..13, stored as 13 minus the count in section A byte 0x03 bits 4 to 7.
int LedCount(std::uint8_t byte03);
void SetLedCount(std::uint8_t& byte03, int count);

// An indicator colour as the image stores it: red, green, blue, from `offset` on; and back.
RgbColour ColourAt(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutColour(std::span<std::uint8_t> bytes, std::size_t offset, RgbColour colour);
// "RRGGBB" in upper-case hexadecimal.
std::string ColourHexText(RgbColour colour);

// The 4-byte state record of driver-only mode, as the driver, the state file and the driver-mode
// files hold it. Each setter changes only its own field; byte 2 is never edited.
struct DriverStateRecord {
  std::array<std::uint8_t, layout::driver_state::kSize> bytes{};

  // Byte 0: the 0-based current DPI level, with smoothing in bit 7. The whole byte is what
  // section B 0x30 holds in driver-only mode.
  std::uint8_t level() const { return level_byte() & layout::level_byte::kLevelMask; }
  bool smoothing() const { return (level_byte() & layout::level_byte::kDriverSmoothingBit) != 0; }
  std::uint8_t level_byte() const { return bytes[layout::driver_state::kLevel]; }
  // Byte 1, in the layout of section B 0x32.
  std::uint8_t lighting_state() const { return bytes[layout::driver_state::kLightingState]; }
  // Byte 3: the current level's index into the DPI values.
  std::uint8_t dpi_value_index() const { return bytes[layout::driver_state::kDpiValueIndex]; }

  void SetLevel(std::uint8_t level) {
    PutBits(bytes[layout::driver_state::kLevel], layout::level_byte::kLevelMask, level);
  }
  void SetSmoothing(bool on) {
    SetBit(bytes[layout::driver_state::kLevel], layout::level_byte::kDriverSmoothingBit, on);
  }
  void SetLightingState(std::uint8_t state) { bytes[layout::driver_state::kLightingState] = state; }
  void SetDpiValueIndex(std::uint8_t index) { bytes[layout::driver_state::kDpiValueIndex] = index; }
};

// The state record an image stands for in driver-only mode: its current level (section B 0x30)
// with section A's smoothing bit, its lighting state byte (0x32), 0 in the carried byte, and the
// DPI value index the image holds for the current level.
DriverStateRecord DriverStateFromImage(const DataBuf& image);

}  // namespace zelt
