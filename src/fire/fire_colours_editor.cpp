/*
 * Copies each fire macro's indicator colour between the editor's array and a fire colours copy,
 * finding every gun's entry through layout::fire_colours::EntryOf in both directions.
 */
#include "fire/fire_colours_editor.h"

namespace zelt {

void FireColoursEditor::ReadFrom(const FireColoursCopy& fire_colours) {
  for (std::size_t gun = 0; gun < kFireMacroCount; ++gun) {
    colours_[gun] = ColourAt(fire_colours, layout::fire_colours::EntryOf(gun));
  }
}

void FireColoursEditor::WriteTo(FireColoursCopy& fire_colours) const {
  for (std::size_t gun = 0; gun < kFireMacroCount; ++gun) {
    PutColour(fire_colours, layout::fire_colours::EntryOf(gun), colours_[gun]);
  }
}

}  // namespace zelt
