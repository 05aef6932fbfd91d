#pragma once
// The DPI levels editor's state: how many levels the mouse steps through, each level's DPI value
// index and indicator colour, and the current level. Both DPI views show this one state.

#include <array>
#include <cstdint>

#include "config/config_image.h"

namespace zelt {

// Levels 1..7, numbered from 0 here.
inline constexpr int kDpiLevelCount = static_cast<int>(layout::section_a::kDpiLevelSlots);
inline constexpr int kMinDpiLevels = 2;
inline constexpr std::uint8_t kNoDpiValue = 0xFF;  // a level whose value was never chosen

class DpiLevelsEditor {
 public:
  int count() const { return count_; }                  // 2..7
  int current_level() const { return current_level_; }  // 0-based, below count()
  std::uint8_t value_index(int level) const { return value_indexes_.at(level); }
  RgbColour colour(int level) const { return colours_.at(level); }

  // A new count (2..7; others are ignored) makes its highest level current.
  void SetCount(int count);
  // Levels at or above count() are ignored.
  void SetCurrentLevel(int level);
  void SetValueIndex(int level, std::uint8_t value_index);
  void SetColour(int level, RgbColour colour);

  // From the working copies of sections A and B: the count from byte 0x02 (a count outside 2..7
  // leaves the editor's count as it was), values 0x06..0x0C, colours 0x1A..0x2E, the current
  // level from byte 0x30 (a level at or past the count becomes the highest level).
  void ReadFrom(const SectionACopy& section_a, const SectionBCopy& section_b);
  // Driver-only mode keeps the current level in the state record instead of section B.
  void ReadDriverFrom(const SectionACopy& section_a, const DriverStateRecord& state);

  // Into the working copies: 0x02 count, 0x06..0x0C values, 0x1A..0x2E colours, 0x30 current
  // level and 0x31 its complement. Nothing else is touched.
  void WriteTo(SectionACopy& section_a, SectionBCopy& section_b) const;
  // Driver-only apply: section A gets only 0x02 and 0x06..0x0C; the state record the current
  // level, `smoothing` and the value index of the current level; section B 0x30 the record's
  // level byte (level with bit 7 = smoothing), 0x31 its complement. Other bytes are left alone.
  void WriteDriverTo(SectionACopy& section_a, SectionBCopy& section_b, DriverStateRecord& state,
                     bool smoothing) const;

  bool operator==(const DpiLevelsEditor&) const = default;

 private:
  void ReadSectionA(const SectionACopy& section_a);
  void ReadCurrentLevel(int level);
  void WriteCountAndValues(SectionACopy& section_a) const;

  int count_ = kDpiLevelCount;
  int current_level_ = 0;
  std::array<std::uint8_t, kDpiLevelCount> value_indexes_{};
  std::array<RgbColour, kDpiLevelCount> colours_{};
};

}  // namespace zelt
