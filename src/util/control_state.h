#pragma once
// What a view asks an editor model about one control, named by its object name: its text or
// value, its list entries, whether it is shown and enabled, and the picture (or colour) state it
// draws with.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/rgb_colour.h"

namespace zelt {

struct ControlState {
  std::string text;  // caption, edit text, or the selected entry's text
  int value = 0;     // slider value, check state (0 or 1), or a number the control stands for
  std::optional<int> selected;  // the chosen row of a list or combo box; none when nothing is
  bool shown = true;
  bool enabled = true;
  // Picture state ("CbS_E", "RdS_D", "Bar1_E"), or the caption colour of a DPI level
  // ("Color_D_Selected", "Color_D_notSelected"); empty when the control has none.
  std::string picture;
  std::vector<std::string> items;   // list entries of a combo box
  std::optional<RgbColour> colour;  // the colour a swatch shows
  std::string caption_id;           // a caption the view translates ("Str104"); empty when none

  bool operator==(const ControlState&) const = default;
};

// Called once per control of a view state with the control's object name. Each view state has
// one ForEachControl beside it: the one table of its controls' names.
using ControlVisitor = std::function<void(std::string_view name, const ControlState& state)>;

// The control of `view` named `name`, or null when the view has no control of that name.
template <typename View>
const ControlState* FindControl(const View& view, std::string_view name) {
  const ControlState* found = nullptr;
  ForEachControl(view, [&](std::string_view control_name, const ControlState& state) {
    if (found == nullptr && control_name == name) found = &state;
  });
  return found;
}

// A copy of the control of `view` named `name`, or a default state when it has none: for a view
// that finds its widget's state by the widget's name.
template <typename View>
ControlState ControlStateOf(const View& view, std::string_view name) {
  const ControlState* state = FindControl(view, name);
  return state != nullptr ? *state : ControlState{};
}

}  // namespace zelt
