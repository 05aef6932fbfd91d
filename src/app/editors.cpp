/*
 * Fills the six configuration editors from the working copies and writes them back, in
 * device-memory and driver-only modes. Device-memory mode covers every editor. Driver-only mode
 * touches buttons, fire key, DPI, lighting and engineer, and writes back only the parts the driver
 * apply edits.
 */
#include "app/editors.h"

#include <algorithm>

#include "config/function_code.h"

namespace zelt {
namespace {

// The while-held fire key code text, matched against every button's code in driver-only mode.
constexpr std::string_view kFireKeyWhileHeldCode = "0E00F0";

}  // namespace

void Editors::ReadFrom(const WorkingCopies& copies) {
  buttons.ReadCodesFrom(copies.profile);
  buttons.ReadFrom(copies);
  dpi.ReadFrom(copies.section_a, copies.section_b);
  lighting.ReadFrom(copies.section_a, copies.section_b);
  engineer.ReadFrom(copies);
  fire_key.ReadFrom(copies.fire_key);
  fire_colours.ReadFrom(copies.fire_colours);
}

void Editors::ReadDriverFrom(WorkingCopies& copies, const DriverStateRecord& state,
                             LightingFamily kind) {
  buttons.ReadCodesFrom(copies.profile);
  // Modes and buttons are numbered from 1; SetCode changes the text and the profile copy, before
  // ReadFrom derives the button fields.
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= static_cast<int>(kButtonCount); ++button) {
      if (buttons.code(mode, button) == kFireKeyWhileHeldCode) {
        buttons.SetCode(mode, button, kFireKeyCode, copies.profile);
      }
    }
  }
  buttons.ReadFrom(copies);
  fire_key.ReadFrom(copies.fire_key);
  dpi.ReadDriverFrom(copies.section_a, state);
  // The kind is set first so the driver read works with the reported LED kind.
  lighting.SetKind(kind);
  lighting.ReadDriverFrom(copies.section_a, state);
  engineer.ReadFrom(copies);
  engineer.ReadDriverSmoothing(state);
}

void Editors::WriteTo(WorkingCopies& copies) const {
  buttons.WriteTo(copies);
  dpi.WriteTo(copies.section_a, copies.section_b);
  lighting.WriteTo(copies.section_a, copies.section_b);
  engineer.WriteTo(copies);
  fire_colours.WriteTo(copies.fire_colours);
  fire_key.WriteTo(copies.fire_key);
}

// DPI writes the current level using the engineer's smoothing value; the engineer and fire colour
// editors write nothing themselves in this mode.
void Editors::WriteDriverTo(WorkingCopies& copies, DriverStateRecord& state) const {
  buttons.WriteDriverKeyMode(copies.section_b);
  dpi.WriteDriverTo(copies.section_a, copies.section_b, state, engineer.smoothing());
  fire_key.WriteDriverTo(copies.fire_key);
  lighting.WriteDriverTo(copies.section_a, state);
}

}  // namespace zelt
