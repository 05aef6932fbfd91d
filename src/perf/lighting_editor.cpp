/*
 * Holds the lighting settings and moves them to and from section A and a state byte, which lives
 * in section B or, in driver-only mode, in the driver state record. The state byte packs a mode
 * number, the flowing step and an LED-off bit. Decoding it depends on kind_, so the kind has to be
 * known before a state byte is read.
 */
#include "perf/lighting_editor.h"

#include "util/bits.h"

namespace zelt {
namespace {

namespace a = layout::section_a;
namespace b = layout::section_b;
namespace state_byte = layout::lighting_state;

// The mode number a combo selection stores: index + 1, or 0 when nothing is selected.
std::uint8_t ModeNumber(int combo_index) {
  // E.g. index 0 stores 1 and index -1 stores 0.
  return combo_index >= 0 ? static_cast<std::uint8_t>(combo_index + 1) : 0;
}

}  // namespace

void LightingEditor::SetLedCount(int count) {
  if (count < a::kMinLedCount || count > a::kMaxLedCount) return;
  led_count_ = count;
}

void LightingEditor::SetModeOffered(int mode, bool offered) {
  // at() throws for a mode outside the array. Any change to the offered modes selects the first
  // flowing mode.
  offered_.at(mode) = offered;
  flowing_mode_ = 0;
}

void LightingEditor::SetFlowingMode(int mode) {
  if (mode >= 0 && mode < kLightingModeCount) flowing_mode_ = mode;
}

void LightingEditor::SetTwoColourMode(int mode) {
  if (mode >= 0 && mode < kLightingModeCount) two_colour_mode_ = mode;
}

void LightingEditor::SetStep(int step) {
  // Steps outside 0..7, the three bits the state byte holds, leave the step unchanged.
  if (step >= 0 && step <= 7) step_ = step;
}

std::uint8_t LightingEditor::StateByte() const {
  std::uint8_t state = 0;
  switch (kind_) {
    case LightingFamily::kFlowing:
      // E.g. flowing mode 2 at step 3 gives mode number 3 with 3 shifted by kStepShift.
      state =
          static_cast<std::uint8_t>(ModeNumber(flowing_mode_) | (step_ << state_byte::kStepShift));
      break;
    case LightingFamily::kTwoColour:
      state = ModeNumber(two_colour_mode_);
      break;
    case LightingFamily::kSynchronous:
    case LightingFamily::kBreathing:
      break;
  }
  // The LED-off bit is set for every kind while the LED is off.
  if (!led_on_) state |= state_byte::kLedOffBit;
  return state;
}

void LightingEditor::ReadStateByte(std::uint8_t state) {
  const int mode = state & state_byte::kModeMask;
  if (kind_ == LightingFamily::kFlowing) {
    // Mode number 0 leaves the selected mode as it was.
    if (mode != 0) flowing_mode_ = mode - 1;
    step_ = state >> state_byte::kStepShift;
  } else if (kind_ == LightingFamily::kTwoColour) {
    if (mode != 0) two_colour_mode_ = mode - 1;
  }
  // The LED state is read for every kind.
  led_on_ = (state & state_byte::kLedOffBit) == 0;
}

void LightingEditor::ReadSectionA(const SectionACopy& section_a) {
  mid_dpi_switch_ = (section_a[a::kFlags0] & a::kLedSwitchByMiddleAndDpiBit) != 0;
  left_dpi_switch_ = (section_a[a::kFlags0] & a::kLedModeSwitchByLeftAndDpiBit) != 0;
  full_brightness_ = (section_a[a::kLeds] & a::kFullBrightnessBit) != 0;
  // A stored value above 9 names no count (it would be below 4).
  if (const int count = LedCount(section_a[a::kLeds]); count >= a::kMinLedCount) {
    led_count_ = count;
  }
  for (int mode = 0; mode < kLightingModeCount; ++mode) {
    offered_[mode] = (section_a[a::kFlowingModes] & a::FlowingModeBit(mode)) != 0;
  }
  // Offering modes rebuilds the mode list, which selects its first entry.
  flowing_mode_ = 0;
}

void LightingEditor::ReadFrom(const SectionACopy& section_a, const SectionBCopy& section_b) {
  // The kind is read first because ReadStateByte uses it to decode the byte.
  kind_ = ReadLightingFamily(section_a[a::kFlags0], section_a[a::kFlags1]);
  ReadSectionA(section_a);
  ReadStateByte(section_b[b::kLightingState]);
}

void LightingEditor::ReadDriverFrom(const SectionACopy& section_a, const DriverStateRecord& state) {
  // The kind is not read here, so the state byte is decoded with the kind already held.
  ReadSectionA(section_a);
  ReadStateByte(state.lighting_state());
}

void LightingEditor::WriteSwitches(SectionACopy& section_a) const {
  SetBit(section_a[a::kFlags0], a::kLedSwitchByMiddleAndDpiBit, mid_dpi_switch_);
  SetBit(section_a[a::kFlags0], a::kLedModeSwitchByLeftAndDpiBit, left_dpi_switch_);
}

void LightingEditor::WriteTo(SectionACopy& section_a, SectionBCopy& section_b) const {
  WriteSwitches(section_a);
  WriteLightingFamily(kind_, section_a[a::kFlags0], section_a[a::kFlags1]);
  SetBit(section_a[a::kLeds], a::kFullBrightnessBit, full_brightness_);
  zelt::SetLedCount(section_a[a::kLeds], led_count_);  // the image helper, not the setter
  if (kind_ == LightingFamily::kFlowing) {
    // The mode byte is written only for the flowing kind and always carries the marker bit; other
    // kinds leave it as it was.
    std::uint8_t mask = a::kFlowingModesMarkerBit;
    for (int mode = 0; mode < kLightingModeCount; ++mode) {
      if (offered_[mode]) mask |= a::FlowingModeBit(mode);
    }
    section_a[a::kFlowingModes] = mask;
  }
  // The state byte is written with its complement.
  PutWithComplement(section_b, b::kLightingState, StateByte());
}

void LightingEditor::WriteDriverTo(SectionACopy& section_a, DriverStateRecord& state) const {
  // Only the switch bits and the state byte are written; the kind, brightness, LED count and
  // offered modes are left as they are.
  WriteSwitches(section_a);
  state.SetLightingState(StateByte());
}

}  // namespace zelt
