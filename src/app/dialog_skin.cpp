/*
 * Builds a SkinLayout for the combination-key dialog and the input dialogs from a skin file. Each
 * dialog lists its controls, each with a key prefix and a part kind. DialogPass reads each
 * control's position from <key>_X and <key>_Y, gives the field a width, and styles each control
 * except the close mark with a size from the dialog's base size.
 */
#include "app/dialog_skin.h"

#include <span>
#include <string>

namespace zelt {
namespace {

enum class Part { kCaption, kField, kBox, kButton, kCloseMark };

struct DialogControl {
  std::string_view name;
  std::string_view key;  // <key>_X, <key>_Y
  Part part;
};

// The keys a dialog shares among its controls.
struct DialogKeys {
  std::string_view size;          // base text size
  std::string_view text_colour;   // caption, boxes and buttons
  std::string_view field_colour;  // the field's text
  std::string_view field_width;
};

// A missing base size leaves every text size missing. For example, a base of 10 gives caption 15,
// field 13, buttons 11, boxes and close mark 10.
std::optional<int> SizeOf(Part part, std::optional<int> base) {
  if (!base) return std::nullopt;
  switch (part) {
    case Part::kCaption:
      return *base + 5;
    case Part::kField:
      return *base + 3;
    case Part::kButton:
      return *base + 1;
    case Part::kBox:
    case Part::kCloseMark:
      return *base;
  }
  // Reached only for a Part value outside the enumerators, which then takes the base size
  // unchanged.
  return base;
}

SkinLayout DialogPass(const SkinFile& skin, const DialogKeys& keys,
                      std::span<const DialogControl> controls) {
  SkinLayout layout;
  const std::optional<int> base = skin.Value(keys.size);
  for (const DialogControl& control : controls) {
    const std::string key(control.key);
    SkinPlacement placement{std::string(control.name), skin.Value(key + "_X"),
                            skin.Value(key + "_Y")};
    // Only the field reads the dialog's shared width key.
    if (control.part == Part::kField) placement.width = skin.Value(keys.field_width);
    layout.placements.push_back(std::move(placement));
    // The close mark is a picture without text.
    if (control.part == Part::kCloseMark) continue;
    // Styles follow control order but skip the close mark, so with one listed they hold one entry
    // fewer than placements.
    layout.styles.push_back(
        {std::string(control.name), SizeOf(control.part, base),
         skin.Colour(control.part == Part::kField ? keys.field_colour : keys.text_colour)});
  }
  return layout;
}

constexpr DialogControl kCombinationControls[] = {
    {"lbl_Assembly", "AKT", Part::kCaption},
    {"Edt_Assembly", "AKC", Part::kField},
    {"CB_Ctrl", "MK_C", Part::kBox},
    {"CB_Shift", "MK_S", Part::kBox},
    {"CB_Alt", "MK_A", Part::kBox},
    {"CB_Win", "MK_W", Part::kBox},
    {"IB_Confirm", "AK_Cfm", Part::kButton},
    {"IB_Cancel", "AK_Clear", Part::kButton},
    {"IB_Close", "AK_Close", Part::kCloseMark},
};

}  // namespace

SkinLayout CombinationKeyDialogSkin(const SkinFile& skin) {
  return DialogPass(skin, {"Size_J", "Color_K", "Color_K_AK", "AKC_W"}, kCombinationControls);
}

SkinLayout InputDialogSkin(const SkinFile& skin, std::string_view caption, std::string_view field) {
  // Built on each call because the caption and field names come from the caller; the names are
  // copied into std::string before this array goes out of scope.
  const DialogControl controls[] = {
      {caption, "MNT", Part::kCaption},           {field, "MNC", Part::kField},
      {"IB_Confirm", "MN_Cfm", Part::kButton},    {"IB_Cancel", "MN_Clear", Part::kButton},
      {"IB_Close", "MN_Close", Part::kCloseMark},
  };
  return DialogPass(skin, {"Size_L", "Color_L", "Color_L_MN", "MNC_W"}, controls);
}

}  // namespace zelt
