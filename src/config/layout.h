#pragma once
// The byte map of the configuration image, named once: where each region lies in the image, and
// inside each region every byte and bit the editors and flows touch. Offsets inside a region are
// relative to the region's start, which is where they fall in its working copy. Sizes and the
// order of the regions are checked at compile time at the end of this file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zelt {

inline constexpr std::size_t kImageSize = 2048;

struct Region {
  std::uint16_t offset;
  std::uint16_t length;

  constexpr std::size_t end() const { return std::size_t{offset} + length; }
  constexpr bool Contains(Region inner) const {
    return inner.offset >= offset && inner.end() <= end();
  }
};

// Regions the utility interprets; everything between them is carried unchanged.
namespace regions {
inline constexpr Region kParameters{0x000, 255};    // the block every read and apply moves
inline constexpr Region kSectionA{0x000, 48};       // device parameters, checksum last
inline constexpr Region kSectionB{0x030, 8};        // current state, complement pairs, codes
inline constexpr Region kCodes{0x036, 2};           // vendor code, product code
inline constexpr Region kProfile{0x040, 55};        // 2 x 9 button codes, checksum last
inline constexpr Region kFireCodes{0x080, 30};      // 10 x 3-byte fire macro codes
inline constexpr Region kYOffsets{0x0B0, 20};       // 10 x (offset, complement)
inline constexpr Region kFireColours{0x0D0, 30};    // 10 x RGB
inline constexpr Region kFireKey{0x0F0, 11};        // the fire key's short macro, checksum last
inline constexpr Region kMacroPagesA{0x100, 1024};  // macro slots 1 to 4
inline constexpr Region kFireArea{0x500, 256};      // ten 24-byte fire macro records
inline constexpr Region kMacroPagesB{0x600, 512};   // macro slots 5 and 6
}  // namespace regions

inline constexpr std::size_t kButtonCount = 9;  // per key mode
inline constexpr std::size_t kFireMacroCount = 10;
inline constexpr std::size_t kFireRecordSize = 24;
inline constexpr int kMacroSlotCount = 6;

namespace layout {

// A colour as the image stores it: three bytes.
namespace colour {
inline constexpr std::size_t kRed = 0;
inline constexpr std::size_t kGreen = 1;
inline constexpr std::size_t kBlue = 2;
inline constexpr std::size_t kSize = 3;
}  // namespace colour

// A byte stored with its complement (0xFF minus the byte) right after it.
constexpr std::size_t ComplementOf(std::size_t offset) { return offset + 1; }

namespace section_a {
// Byte 0x00: button-combination switches, key-mode memory, orientation, first lighting family bit.
inline constexpr std::size_t kFlags0 = 0x00;
inline constexpr std::uint8_t kLedSwitchByMiddleAndDpiBit = 0x01;    // LED on/off
inline constexpr std::uint8_t kFireNeedsFnBit = 0x02;                // fire key is Fn + left key
inline constexpr std::uint8_t kLedModeSwitchByLeftAndDpiBit = 0x04;  // LED mode switch
inline constexpr std::uint8_t kKeyModeNotKeptBit = 0x08;             // 0 = kept over power-off
inline constexpr std::uint8_t kOrientationMask = 0x70;               // 3-bit sensor orientation
inline constexpr int kOrientationShift = 4;
inline constexpr std::uint8_t kLightingFamilyFirstBit = 0x80;  // clear: flowing family
// Byte 0x01: key-mode switch methods, the other two lighting family bits, smoothing.
inline constexpr std::size_t kFlags1 = 0x01;
// A 3 s press of this button switches the key mode.
inline constexpr std::uint8_t kKeyModeSwitchByMiddleBit = 0x01;
inline constexpr std::uint8_t kKeyModeSwitchByDpiBit = 0x02;
inline constexpr std::uint8_t kKeyModeSwitchByGunKeyBit = 0x04;
inline constexpr std::uint8_t kKeyModeSwitchMask =
    kKeyModeSwitchByMiddleBit | kKeyModeSwitchByDpiBit | kKeyModeSwitchByGunKeyBit;
inline constexpr std::uint8_t kLightingFamilySecondBit = 0x08;
inline constexpr std::uint8_t kLightingFamilyThirdBit = 0x10;
inline constexpr std::uint8_t kEepromSmoothingBit = 0x20;  // smoothing in the EEPROM modes
// Byte 0x02: how many DPI levels the mouse steps through.
inline constexpr std::size_t kLevelCount = 0x02;
// Byte 0x03: flowing LED brightness, and the LED count stored as 13 minus the count.
inline constexpr std::size_t kLeds = 0x03;
inline constexpr std::uint8_t kFullBrightnessBit = 0x08;
inline constexpr std::uint8_t kLedCountMask = 0xF0;
inline constexpr int kLedCountShift = 4;
inline constexpr int kMinLedCount = 4;
inline constexpr int kMaxLedCount = 13;
// Byte 0x04: bit 0 marks the mask as written, bits 1..7 offer flowing modes 1..7.
inline constexpr std::size_t kFlowingModes = 0x04;
inline constexpr std::uint8_t kFlowingModesMarkerBit = 0x01;
constexpr std::uint8_t FlowingModeBit(int mode) {  // mode 0..6
  return static_cast<std::uint8_t>(0x02 << mode);
}
// Bytes 0x06..0x0C: the DPI value index of levels 1..7; 0x1A..0x2E their colours.
inline constexpr std::size_t kDpiLevelSlots = 7;
inline constexpr std::size_t kDpiValues = 0x06;
inline constexpr std::size_t kDpiColours = 0x1A;
constexpr std::size_t DpiColourOf(std::size_t level) {  // level 0..6
  return kDpiColours + colour::kSize * level;
}
inline constexpr std::size_t kChecksum = 0x2F;
}  // namespace section_a

namespace section_b {
// Each of the first three bytes is followed by its complement.
inline constexpr std::size_t kCurrentLevel = 0x00;   // image 0x30, see level_byte
inline constexpr std::size_t kLightingState = 0x02;  // image 0x32, see lighting_state
inline constexpr std::size_t kKeyMode = 0x04;        // image 0x34
inline constexpr std::uint8_t kKeyMode2Bit = 0x80;   // clear: key mode 1 (office)
inline constexpr std::array<std::size_t, 3> kComplementPairs = {kCurrentLevel, kLightingState,
                                                                kKeyMode};
inline constexpr std::size_t kVendorCode = 0x06;
inline constexpr std::size_t kProductCode = 0x07;
}  // namespace section_b

// The current DPI level byte: section B 0x30, and state record byte 0 in driver-only mode.
namespace level_byte {
inline constexpr std::uint8_t kLevelMask = 0x7F;           // 0-based level index
inline constexpr std::uint8_t kDriverSmoothingBit = 0x80;  // smoothing in driver-only mode
}  // namespace level_byte

// The lighting state byte: section B 0x32, and state record byte 1 in driver-only mode.
namespace lighting_state {
inline constexpr std::uint8_t kModeMask = 0x07;  // mode number 1..7; 0 for the other families
inline constexpr std::uint8_t kLedOffBit = 0x08;
inline constexpr int kStepShift = 5;  // bits 5..7: flowing step 0..7
}  // namespace lighting_state

namespace profile {
inline constexpr std::size_t kCodeSize = 3;                            // type byte first
inline constexpr std::size_t kKeyModeSize = kButtonCount * kCodeSize;  // nine codes
inline constexpr std::size_t kKeyMode1 = 0x00;
inline constexpr std::size_t kKeyMode2 = kKeyMode1 + kKeyModeSize;
inline constexpr std::size_t kChecksum = 0x36;
// The code of a button (1..9) in key mode 1 or 2.
constexpr std::size_t CodeOffset(int key_mode, int button) {
  return (key_mode == 2 ? kKeyMode2 : kKeyMode1) + static_cast<std::size_t>(button - 1) * kCodeSize;
}
}  // namespace profile

// The three fire tables hold one entry per fire macro; EntryOf(m) is macro m's (0..9).
namespace fire_codes {
inline constexpr std::size_t kEntrySize = 3;  // type byte, record address + 1 (high byte first)
inline constexpr std::size_t kType = 0;
inline constexpr std::size_t kAddressHigh = 1;
inline constexpr std::size_t kAddressLow = 2;
inline constexpr std::uint8_t kTypeStopOnRelease = 0x0E;  // the record's release mode is 1
inline constexpr std::uint8_t kTypeRunToEnd = 0x0B;       // the record's release mode is 0
constexpr std::size_t EntryOf(std::size_t macro) { return kEntrySize * macro; }
}  // namespace fire_codes
namespace y_offsets {
inline constexpr std::size_t kEntrySize = 2;  // the signed offset's byte, then its complement
constexpr std::size_t EntryOf(std::size_t macro) { return kEntrySize * macro; }
}  // namespace y_offsets
namespace fire_colours {
inline constexpr std::size_t kEntrySize = colour::kSize;
constexpr std::size_t EntryOf(std::size_t macro) { return kEntrySize * macro; }
}  // namespace fire_colours

// The fire key's short macro; only the repeat count and the interval vary.
namespace fire_key {
inline constexpr std::size_t kLength = 0x00;           // image 0xF0
inline constexpr std::size_t kRepeatCount = 0x02;      // image 0xF2: count list entry
inline constexpr std::size_t kInterval = 0x08;         // image 0xF8
inline constexpr std::size_t kChecksum = 0x0A;         // image 0xFA
inline constexpr std::uint8_t kContinuousFire = 0xFF;  // the repeat count of continuous fire
}  // namespace fire_key

// A macro slot's page: the macro's name, then its record. A button that plays the slot carries
// the address of the record's second byte (page + 0x21) in its function code.
namespace macro_page {
inline constexpr std::size_t kSize = 256;
inline constexpr Region kName{0, 32};
inline constexpr Region kRecord{32, 224};
inline constexpr std::uint16_t kCodeAddressOffset = 0x21;
inline constexpr std::array<std::uint16_t, kMacroSlotCount> kPages = {0x100, 0x200, 0x300,
                                                                      0x400, 0x600, 0x700};
}  // namespace macro_page

// Fire macro i (1..10) is a 24-byte record at (i - 1) * 24; the rest of the area is not used.
namespace fire_area {
inline constexpr Region kRecords{0, static_cast<std::uint16_t>(kFireMacroCount* kFireRecordSize)};
constexpr std::size_t RecordOf(std::size_t macro) { return kFireRecordSize * macro; }
}  // namespace fire_area

// A fire macro record: release mode, length L (1 + the event bytes; 0 or 0xFF: empty), the events
// at 2..L, the checksum of bytes 1..L at L + 1, zeros after it.
namespace fire_record {
inline constexpr std::size_t kReleaseMode = 0;  // 1: stops when the button is released
inline constexpr std::size_t kLength = 1;
inline constexpr std::size_t kEvents = 2;
inline constexpr std::uint8_t kEmptyLength = 0;
inline constexpr std::uint8_t kErasedLength = 0xFF;  // also empty
inline constexpr std::size_t kMaxEventBytes = kFireRecordSize - 3;
inline constexpr std::uint8_t kMaxLength = static_cast<std::uint8_t>(kMaxEventBytes + 1);
}  // namespace fire_record

// The 4-byte state record of driver-only mode.
namespace driver_state {
inline constexpr std::size_t kSize = 4;
inline constexpr std::size_t kLevel = 0;          // layout of level_byte
inline constexpr std::size_t kLightingState = 1;  // layout of lighting_state
inline constexpr std::size_t kCarried = 2;        // the driver's or the file's own, never edited
inline constexpr std::size_t kDpiValueIndex = 3;  // the current level's DPI value index
}  // namespace driver_state

}  // namespace layout

// The address a button's macro code carries for slot 1..6 (the slot's page + 0x21).
inline constexpr std::array<std::uint16_t, kMacroSlotCount> kMacroSlotAddresses = [] {
  std::array<std::uint16_t, kMacroSlotCount> addresses{};
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    addresses[i] = static_cast<std::uint16_t>(layout::macro_page::kPages[i] +
                                              layout::macro_page::kCodeAddressOffset);
  }
  return addresses;
}();

// The slot (1..6) whose macro code carries `address`; nothing for any other address.
constexpr std::optional<int> MacroSlotOfAddress(std::uint16_t address) {
  for (std::size_t i = 0; i < kMacroSlotAddresses.size(); ++i) {
    if (kMacroSlotAddresses[i] == address) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// Where slot 1..6's name field and record lie in the image (and in the mouse's memory): the name
// 33 bytes before the address a code carries, the record one byte before it.
constexpr std::uint16_t MacroNameAddress(int slot) {
  return static_cast<std::uint16_t>(
      layout::macro_page::kPages.at(static_cast<std::size_t>(slot - 1)) +
      layout::macro_page::kName.offset);
}
constexpr std::uint16_t MacroRecordAddress(int slot) {
  return static_cast<std::uint16_t>(
      layout::macro_page::kPages.at(static_cast<std::size_t>(slot - 1)) +
      layout::macro_page::kRecord.offset);
}

// Driver-only mode. The filter driver keeps sections A, B and the profile at their image
// addresses, the state record at 0x0A0 and, at 0x0F0, a block of two zero bytes followed by the
// fire key section. A driver-mode file is the driver's memory from address 0, so these addresses
// are its offsets too.
inline constexpr std::uint32_t kDriverStateAddress = 0x0A0;
inline constexpr std::uint32_t kDriverFireKeyAddress = 0x0F0;
inline constexpr std::size_t kDriverFireKeyLead = 2;
inline constexpr std::size_t kDriverFireKeyBlockSize =
    kDriverFireKeyLead + regions::kFireKey.length;

// ---- Compile-time checks of the map ----

namespace layout::checks {

// The regions the copies hold, in image order.
inline constexpr std::array<Region, 10> kCopiedRegions = {
    regions::kSectionA, regions::kSectionB,    regions::kProfile, regions::kFireCodes,
    regions::kYOffsets, regions::kFireColours, regions::kFireKey, regions::kMacroPagesA,
    regions::kFireArea, regions::kMacroPagesB};

constexpr bool InOrderWithoutOverlap() {
  for (std::size_t i = 1; i < kCopiedRegions.size(); ++i) {
    if (kCopiedRegions[i - 1].end() > kCopiedRegions[i].offset) return false;
  }
  return kCopiedRegions.back().end() <= kImageSize;
}
static_assert(InOrderWithoutOverlap());

constexpr bool EveryPageIsInAPagesRegion() {
  for (std::uint16_t page : macro_page::kPages) {
    const Region region{page, static_cast<std::uint16_t>(macro_page::kSize)};
    if (!regions::kMacroPagesA.Contains(region) && !regions::kMacroPagesB.Contains(region)) {
      return false;
    }
  }
  return true;
}
static_assert(EveryPageIsInAPagesRegion());

// The parameter block carries everything below the macro pages except 0x0FF.
static_assert(regions::kParameters.Contains(regions::kSectionA));
static_assert(regions::kParameters.Contains(regions::kFireKey));
static_assert(regions::kParameters.end() == regions::kMacroPagesA.offset - 1);

static_assert(regions::kSectionA.length == 48);
static_assert(section_a::kChecksum == regions::kSectionA.length - 1);
static_assert(section_a::kDpiValues + section_a::kDpiLevelSlots <= section_a::kDpiColours);
static_assert(section_a::DpiColourOf(section_a::kDpiLevelSlots) == section_a::kChecksum);
static_assert(section_a::FlowingModeBit(6) == 0x80);

static_assert(regions::kSectionB.length == 8);
static_assert(regions::kSectionB.offset + section_b::kVendorCode == regions::kCodes.offset);
static_assert(section_b::kProductCode == section_b::kVendorCode + 1);
static_assert(regions::kSectionB.Contains(regions::kCodes));
static_assert(ComplementOf(section_b::kKeyMode) < section_b::kVendorCode);

static_assert(regions::kProfile.length == 55);
static_assert(profile::kChecksum == profile::kKeyMode2 + profile::kKeyModeSize);
static_assert(profile::kChecksum == regions::kProfile.length - 1);

static_assert(regions::kFireCodes.length == kFireMacroCount * fire_codes::kEntrySize);
static_assert(regions::kYOffsets.length == kFireMacroCount * y_offsets::kEntrySize);
static_assert(regions::kFireColours.length == kFireMacroCount * fire_colours::kEntrySize);

static_assert(regions::kFireKey.length == 11);
static_assert(fire_key::kChecksum == regions::kFireKey.length - 1);

static_assert(macro_page::kSize == 256);
static_assert(macro_page::kName.end() == macro_page::kRecord.offset);
static_assert(macro_page::kRecord.end() == macro_page::kSize);
static_assert(macro_page::kCodeAddressOffset == macro_page::kRecord.offset + 1);
static_assert(regions::kMacroPagesA.length == 4 * macro_page::kSize);
static_assert(regions::kMacroPagesB.length == 2 * macro_page::kSize);

static_assert(regions::kFireArea.length == 256);
static_assert(fire_record::kMaxEventBytes == 21);
static_assert(fire_record::kMaxLength + 1 == kFireRecordSize - 1);  // the checksum is byte 23
static_assert(fire_area::RecordOf(kFireMacroCount) == fire_area::kRecords.end());
static_assert(fire_area::kRecords.length == 10 * 24);
static_assert(fire_area::kRecords.end() <= regions::kFireArea.length);

static_assert(driver_state::kDpiValueIndex < driver_state::kSize);

// A driver-mode file: section A at 0, B at 48, the profile at 64, the state record at 160 and the
// fire key section at 242.
static_assert(regions::kSectionB.offset == 48 && regions::kProfile.offset == 64);
static_assert(kDriverStateAddress == 160 && kDriverFireKeyAddress + kDriverFireKeyLead == 242);
static_assert(kDriverStateAddress + driver_state::kSize <= kDriverFireKeyAddress);

}  // namespace layout::checks

}  // namespace zelt
