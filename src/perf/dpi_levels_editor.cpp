/*
 * Holds the DPI level count, each level's value index and colour, and the current level, and moves
 * them between the section A/B working copies and the driver state record. Every read runs
 * ReadSectionA and then ReadCurrentLevel, so the level is checked against the count just read.
 * Both writes share WriteCountAndValues; the storage mode decides whether colours and the level go
 * to the sections or the level goes through the state record.
 */
#include "perf/dpi_levels_editor.h"

namespace zelt {
namespace {

namespace a = layout::section_a;
namespace b = layout::section_b;

}  // namespace

void DpiLevelsEditor::SetCount(int count) {
  if (count < kMinDpiLevels || count > kDpiLevelCount) return;
  count_ = count;
  // For example, SetCount(4) makes level 3 current.
  current_level_ = count - 1;
}

void DpiLevelsEditor::SetCurrentLevel(int level) {
  if (level < 0 || level >= count_) return;
  current_level_ = level;
}

void DpiLevelsEditor::SetValueIndex(int level, std::uint8_t value_index) {
  // The level is checked only against the array size by .at, not against count_.
  value_indexes_.at(level) = value_index;
}

void DpiLevelsEditor::SetColour(int level, RgbColour colour) { colours_.at(level) = colour; }

// The fields both storage modes keep in section A, then the current level. A level byte the
// count does not reach makes the highest level current, so a later write never stores a level
// the mouse cannot step to.
void DpiLevelsEditor::ReadSectionA(const SectionACopy& section_a) {
  // A count byte outside 2..7 leaves count_ and the current level unchanged; the values and
  // colours of all seven levels are read whatever the count.
  SetCount(section_a[a::kLevelCount]);
  for (int level = 0; level < kDpiLevelCount; ++level) {
    const auto at = static_cast<std::size_t>(level);
    value_indexes_[at] = section_a[a::kDpiValues + at];
    colours_[at] = ColourAt(section_a, a::DpiColourOf(at));
  }
}

void DpiLevelsEditor::ReadCurrentLevel(int level) {
  // For example, a count of 3 with a stored level of 5 gives level 2.
  current_level_ = level < count_ ? level : count_ - 1;
}

void DpiLevelsEditor::ReadFrom(const SectionACopy& section_a, const SectionBCopy& section_b) {
  ReadSectionA(section_a);
  ReadCurrentLevel(section_b[b::kCurrentLevel]);
}

void DpiLevelsEditor::ReadDriverFrom(const SectionACopy& section_a,
                                     const DriverStateRecord& state) {
  ReadSectionA(section_a);
  ReadCurrentLevel(state.level());
}

void DpiLevelsEditor::WriteCountAndValues(SectionACopy& section_a) const {
  section_a[a::kLevelCount] = static_cast<std::uint8_t>(count_);
  for (int level = 0; level < kDpiLevelCount; ++level) {
    const auto at = static_cast<std::size_t>(level);
    section_a[a::kDpiValues + at] = value_indexes_[at];
  }
}

void DpiLevelsEditor::WriteTo(SectionACopy& section_a, SectionBCopy& section_b) const {
  WriteCountAndValues(section_a);
  for (int level = 0; level < kDpiLevelCount; ++level) {
    const auto at = static_cast<std::size_t>(level);
    PutColour(section_a, a::DpiColourOf(at), colours_[at]);
  }
  PutWithComplement(section_b, b::kCurrentLevel, static_cast<std::uint8_t>(current_level_));
}

void DpiLevelsEditor::WriteDriverTo(SectionACopy& section_a, SectionBCopy& section_b,
                                    DriverStateRecord& state, bool smoothing) const {
  WriteCountAndValues(section_a);
  state.SetLevel(static_cast<std::uint8_t>(current_level_));
  state.SetSmoothing(smoothing);
  // The state record gets the value index of the current level only.
  state.SetDpiValueIndex(value_indexes_[static_cast<std::size_t>(current_level_)]);
  // Section B takes the record's level byte, so it carries the smoothing bit, unlike WriteTo's
  // plain level.
  PutWithComplement(section_b, b::kCurrentLevel, state.level_byte());
}

}  // namespace zelt
