/*
 * Moves bytes between the device's data image and the working copies, and repairs and reads the
 * fixed fields of the parameter sections. Each region list lives in one ForEach helper, so copying
 * out with CopyFrom and putting back with PutInto walk the same regions. Fire records are a copy
 * of the start of fire_area: CopyMacroAndFireRegions refreshes them after filling fire_area, and
 * PutFireRecords must run before PutMacroAndFireRegions for their edits to reach the image. The
 * Check functions rewrite a broken section from fixed defaults and report whether they did.
 */
#include "config/config_image.h"

#include <algorithm>

#include "util/bits.h"
#include "util/checksum.h"
#include "util/hex.h"

namespace zelt {
namespace {

namespace a = layout::section_a;
namespace b = layout::section_b;

// The checksum byte is left zero here; CheckParameterASection recomputes it after copying.
constexpr SectionACopy kSectionARepair = {
    0xFF, 0xFE, 0x04, 0x00, 0xFF, 0x00,                    // 0x00..0x05
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,              // DPI levels 1..7
    0x01, 0x04, 0x03, 0x00, 0x02, 0x05, 0x06,              // 0x0D..0x13
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00,                    // 0x14..0x19
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00,  // level colours 1..3
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF,  // level colours 4..6
    0xFF, 0xFF, 0xFF,                                      // level colour 7
    0x00,                                                  // checksum, recomputed
};

// The complement pairs of section B and the values a broken pair takes.
struct PairRepair {
  // A pair is intact when the byte at offset and the one at layout::ComplementOf(offset) sum to
  // 0xFF, such as 0x01 and 0xFE.
  std::size_t offset;
  std::uint8_t value;
};
constexpr PairRepair kSectionBRepairs[] = {
    {b::kCurrentLevel, 0x01}, {b::kLightingState, 0x01}, {b::kKeyMode, 0x00}};
// Keeps one repair value for each complement pair of the layout.
static_assert(std::size(kSectionBRepairs) == b::kComplementPairs.size());

// The nine codes of one key mode.
constexpr std::array<std::uint8_t, layout::profile::kKeyModeSize> kProfileRepairCodes = {
    0x01, 0x01, 0x00, 0x01, 0x04, 0x00, 0x01, 0x02, 0x00, 0x01, 0x08, 0x00, 0x01, 0x10,
    0x00, 0x05, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x02, 0x08, 0x07, 0x09, 0x00, 0x00,
};

// Sized to layout::fire_key::kChecksum, so the copy fills the bytes before that offset and
// WriteSectionChecksum then sets the last byte.
constexpr std::array<std::uint8_t, layout::fire_key::kChecksum> kFireKeyRepair = {
    0x0A, 0xFD, 0x02, 0xA1, 0xFE, 0x03, 0x21, 0xFE, 0x64, 0xFC};

// Calls `visit(region, copy)` for each parameter region and its working copy.
template <typename Copies, typename Visit>
void ForEachParameterRegion(Copies& copies, Visit visit) {
  visit(regions::kSectionA, std::span(copies.section_a));
  visit(regions::kSectionB, std::span(copies.section_b));
  visit(regions::kProfile, std::span(copies.profile));
  visit(regions::kFireCodes, std::span(copies.fire_codes));
  visit(regions::kYOffsets, std::span(copies.y_offsets));
  visit(regions::kFireColours, std::span(copies.fire_colours));
  visit(regions::kFireKey, std::span(copies.fire_key));
}

template <typename Copies, typename Visit>
void ForEachMacroAndFireRegion(Copies& copies, Visit visit) {
  visit(regions::kMacroPagesA, std::span(copies.macro_pages_a));
  visit(regions::kFireArea, std::span(copies.fire_area));
  visit(regions::kMacroPagesB, std::span(copies.macro_pages_b));
}

// Visitors that move one region in either direction.
auto CopyFrom(const DataBuf& image) {
  // The lambda holds a reference to image, so it is used only within the call that made it; each
  // working copy must be at least as long as its region.
  return [&image](Region region, auto copy) {
    const auto bytes = RegionOf(image, region);
    std::copy(bytes.begin(), bytes.end(), copy.begin());
  };
}
auto PutInto(DataBuf& image) {
  return [&image](Region region, auto copy) {
    std::copy(copy.begin(), copy.end(), RegionOf(image, region).begin());
  };
}

}  // namespace

void CopyParameterRegions(const DataBuf& image, WorkingCopies& copies) {
  ForEachParameterRegion(copies, CopyFrom(image));
}

void CopyMacroAndFireRegions(const DataBuf& image, WorkingCopies& copies) {
  ForEachMacroAndFireRegion(copies, CopyFrom(image));
  CopyFireRecords(copies);
}

void CopyFireRecords(WorkingCopies& copies) {
  // Only the first fire_records.size() bytes of fire_area are taken.
  std::copy_n(copies.fire_area.begin(), copies.fire_records.size(), copies.fire_records.begin());
}

void PutFireRecords(WorkingCopies& copies) {
  // Only the start of fire_area is written; the rest keeps its bytes.
  std::copy(copies.fire_records.begin(), copies.fire_records.end(), copies.fire_area.begin());
}

void PutParameterRegions(const WorkingCopies& copies, DataBuf& image) {
  ForEachParameterRegion(copies, PutInto(image));
}

void PutMacroAndFireRegions(const WorkingCopies& copies, DataBuf& image) {
  ForEachMacroAndFireRegion(copies, PutInto(image));
}

std::span<std::uint8_t> RegionOf(DataBuf& image, Region region) {
  // The region must lie inside the image.
  return std::span(image).subspan(region.offset, region.length);
}

std::span<const std::uint8_t> RegionOf(const DataBuf& image, Region region) {
  return std::span(image).subspan(region.offset, region.length);
}

void WriteSectionChecksum(std::span<std::uint8_t> section) {
  // The last byte is the checksum over all bytes before it, so the section must not be empty.
  section.back() = Checksum(section.first(section.size() - 1));
}

bool SectionChecksumValid(std::span<const std::uint8_t> section) {
  return section.back() == Checksum(section.first(section.size() - 1));
}

bool CheckParameterASection(SectionACopy& section_a) {
  // An intact section is left as it is; true means it was replaced by the defaults.
  if (SectionChecksumValid(section_a)) return false;
  std::copy(kSectionARepair.begin(), kSectionARepair.end(), section_a.begin());
  WriteSectionChecksum(section_a);
  return true;
}

bool CheckParameterBSection(SectionBCopy& section_b) {
  bool repaired = false;
  for (const auto& pair : kSectionBRepairs) {
    // The bytes are promoted to int before adding, so two 0xFF bytes sum to 0x1FE and count as
    // broken. Only broken pairs are rewritten, each with its repair value.
    if (section_b[pair.offset] + section_b[layout::ComplementOf(pair.offset)] == 0xFF) continue;
    PutWithComplement(section_b, pair.offset, pair.value);
    repaired = true;
  }
  return repaired;
}

bool CheckProfileSection(ProfileCopy& profile) {
  if (SectionChecksumValid(profile)) return false;
  // Every byte outside the two key modes becomes 0xFF; both key modes get the same codes.
  std::fill(profile.begin(), profile.end(), 0xFF);
  for (std::size_t key_mode : {layout::profile::kKeyMode1, layout::profile::kKeyMode2}) {
    std::copy(kProfileRepairCodes.begin(), kProfileRepairCodes.end(),
              profile.begin() + static_cast<std::ptrdiff_t>(key_mode));
  }
  WriteSectionChecksum(profile);
  return true;
}

bool CheckFireKeySection(FireKeyCopy& fire_key) {
  if (SectionChecksumValid(fire_key)) return false;
  std::copy(kFireKeyRepair.begin(), kFireKeyRepair.end(), fire_key.begin());
  WriteSectionChecksum(fire_key);
  return true;
}

void PutWithComplement(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
  bytes[offset] = value;
  bytes[layout::ComplementOf(offset)] = Complement(value);
}

LightingFamily ReadLightingFamily(std::uint8_t byte00, std::uint8_t byte01) {
  // With the first bit clear the family is flowing whatever byte01 holds; otherwise the second bit
  // wins over the third, and neither gives synchronous.
  if (!(byte00 & a::kLightingFamilyFirstBit)) return LightingFamily::kFlowing;
  if (byte01 & a::kLightingFamilySecondBit) return LightingFamily::kTwoColour;
  if (byte01 & a::kLightingFamilyThirdBit) return LightingFamily::kBreathing;
  return LightingFamily::kSynchronous;
}

void WriteLightingFamily(LightingFamily family, std::uint8_t& byte00, std::uint8_t& byte01) {
  constexpr std::uint8_t kFirst = a::kLightingFamilyFirstBit;    // in byte 0x00
  constexpr std::uint8_t kSecond = a::kLightingFamilySecondBit;  // in byte 0x01
  constexpr std::uint8_t kThird = a::kLightingFamilyThirdBit;    // in byte 0x01
  // Flowing and two-colour both set the second bit and differ only in the first bit; each family
  // written here reads back the same through ReadLightingFamily.
  SetBit(byte00, kFirst, family != LightingFamily::kFlowing);
  switch (family) {
    case LightingFamily::kFlowing:
    case LightingFamily::kTwoColour:
      SetBit(byte01, kSecond, true);  // the third bit stays as it was
      break;
    case LightingFamily::kSynchronous:
      SetBit(byte01, kSecond | kThird, false);
      break;
    case LightingFamily::kBreathing:
      SetBit(byte01, kSecond, false);
      SetBit(byte01, kThird, true);
      break;
  }
}

std::uint8_t OrientationCode(std::uint8_t byte00) {
  return static_cast<std::uint8_t>((byte00 & a::kOrientationMask) >> a::kOrientationShift);
}

void SetOrientationCode(std::uint8_t& byte00, std::uint8_t code) {
  PutBits(byte00, a::kOrientationMask, static_cast<std::uint8_t>(code << a::kOrientationShift));
}

int LedCount(std::uint8_t byte03) {
  // The field holds kMaxLedCount minus the count, so a field of zero means kMaxLedCount LEDs.
  return a::kMaxLedCount - ((byte03 & a::kLedCountMask) >> a::kLedCountShift);
}

void SetLedCount(std::uint8_t& byte03, int count) {
  // A count out of range stores the nearest limit.
  count = std::clamp(count, a::kMinLedCount, a::kMaxLedCount);
  PutBits(byte03, a::kLedCountMask,
          static_cast<std::uint8_t>((a::kMaxLedCount - count) << a::kLedCountShift));
}

RgbColour ColourAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  namespace colour = layout::colour;
  // The offsets of red, green and blue are relative to `offset`, the start of one colour.
  return RgbColour{bytes[offset + colour::kRed], bytes[offset + colour::kGreen],
                   bytes[offset + colour::kBlue]};
}

void PutColour(std::span<std::uint8_t> bytes, std::size_t offset, RgbColour colour) {
  bytes[offset + layout::colour::kRed] = colour.red;
  bytes[offset + layout::colour::kGreen] = colour.green;
  bytes[offset + layout::colour::kBlue] = colour.blue;
}

std::string ColourHexText(RgbColour colour) {
  const std::uint8_t bytes[] = {colour.red, colour.green, colour.blue};
  // The bytes are formatted as red, green, blue in that order.
  return FormatUpperHexBytes(bytes);
}

std::string_view LightingFamilyName(LightingFamily family) {
  switch (family) {
    case LightingFamily::kFlowing:
      return "MCULED";
    case LightingFamily::kTwoColour:
      return "RBLED";
    case LightingFamily::kSynchronous:
      return "SyncLED";
    case LightingFamily::kBreathing:
      return "BreLED";
  }
  return "";
}

DriverStateRecord DriverStateFromImage(const DataBuf& image) {
  const auto section_a = RegionOf(image, regions::kSectionA);
  const auto section_b = RegionOf(image, regions::kSectionB);
  DriverStateRecord record;
  // The level comes from section B and smoothing from section A; the DPI value index below uses
  // record.level(), the level as the record holds it after SetLevel.
  record.SetLevel(section_b[b::kCurrentLevel]);
  record.SetSmoothing((section_a[a::kFlags1] & a::kEepromSmoothingBit) != 0);
  record.SetLightingState(section_b[b::kLightingState]);
  // The value list lies inside section A for the seven levels; the image is read directly so a
  // level byte past them still names a byte.
  record.SetDpiValueIndex(image[regions::kSectionA.offset + a::kDpiValues + record.level()]);
  return record;
}

}  // namespace zelt
