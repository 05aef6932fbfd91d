/*
 * Holds the engineer page's settings and moves them between itself and the working copies. The
 * orientation is held as a list entry and mapped through kOrientationCodes to and from the 3-bit
 * code stored in the flags byte. WriteTo touches only the bytes and bits it owns. Y offsets are
 * held as signed ints and stored as their byte patterns.
 */
#include "perf/engineer_editor.h"

#include <algorithm>

#include "util/bits.h"

namespace zelt {
namespace {

// The orientation list's entries in order, as their 3-bit codes.
constexpr std::array<std::uint8_t, kOrientationEntries> kOrientationCodes = {7, 2, 4, 1,
                                                                             6, 5, 0, 3};
constexpr int kDefaultOrientationEntry = 2;  // "180°", code 4

namespace a = layout::section_a;
namespace b = layout::section_b;
namespace y = layout::y_offsets;

}  // namespace

// Entries outside 0..7 give the default entry's code 4.
std::uint8_t OrientationCodeOfEntry(int entry) {
  if (entry < 0 || entry >= kOrientationEntries) entry = kDefaultOrientationEntry;
  return kOrientationCodes[entry];
}

int OrientationEntryOfCode(std::uint8_t code) {
  // Code 4 is entry 2 itself; a code outside the list falls back to it too.
  const auto* found = std::find(kOrientationCodes.begin(), kOrientationCodes.end(), code);
  if (found == kOrientationCodes.end()) return kDefaultOrientationEntry;
  // The position in the table is the entry, e.g. code 7 gives entry 0.
  return static_cast<int>(found - kOrientationCodes.begin());
}

void EngineerEditor::SetOrientationEntry(int entry) {
  // Entries outside 0..7 leave the orientation unchanged.
  if (entry >= 0 && entry < kOrientationEntries) orientation_entry_ = entry;
}

void EngineerEditor::SetYOffset(int gun, int offset) {
  // The clamp keeps each offset within one signed byte, so WriteTo's byte cast keeps its value.
  y_offsets_.at(gun) = std::clamp(offset, -128, 127);
}

void EngineerEditor::ReadFrom(const WorkingCopies& copies) {
  vendor_code_ = copies.section_b[b::kVendorCode];
  product_code_ = copies.section_b[b::kProductCode];
  orientation_entry_ = OrientationEntryOfCode(OrientationCode(copies.section_a[a::kFlags0]));
  smoothing_ = (copies.section_a[a::kFlags1] & a::kEepromSmoothingBit) != 0;
  fire_needs_fn_ = (copies.section_a[a::kFlags0] & a::kFireNeedsFnBit) != 0;
  for (std::size_t gun = 0; gun < kFireMacroCount; ++gun) {
    // The stored byte is the offset's two's-complement pattern.
    y_offsets_[gun] = static_cast<std::int8_t>(copies.y_offsets[y::EntryOf(gun)]);
  }
}

void EngineerEditor::ReadDriverSmoothing(const DriverStateRecord& state) {
  // Only smoothing is replaced; every other field keeps what it had.
  smoothing_ = state.smoothing();
}

void EngineerEditor::WriteTo(WorkingCopies& copies) const {
  copies.section_b[b::kVendorCode] = vendor_code_;
  copies.section_b[b::kProductCode] = product_code_;
  SetOrientationCode(copies.section_a[a::kFlags0], OrientationCodeOfEntry(orientation_entry_));
  SetBit(copies.section_a[a::kFlags1], a::kEepromSmoothingBit, smoothing_);
  SetBit(copies.section_a[a::kFlags0], a::kFireNeedsFnBit, fire_needs_fn_);
  for (std::size_t gun = 0; gun < kFireMacroCount; ++gun) {
    // The cast back gives the same pattern, e.g. -10 becomes 0xF6.
    PutWithComplement(copies.y_offsets, y::EntryOf(gun),
                      static_cast<std::uint8_t>(y_offsets_[gun]));
  }
}

}  // namespace zelt
