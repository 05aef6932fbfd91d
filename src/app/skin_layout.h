#pragma once
// Skin layout files and the skin pass. A skin file (one per language, section org1..org3) gives
// the position, size, visibility, font size and colour of the window's controls by key families.
// The pass is data: a table from each family to the control names it places, read by one routine
// that turns the file into a list of placements and text styles. The window applies them to the
// controls of those names; nothing here knows about widgets.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ini_document.h"
#include "app/settings.h"
#include "util/rgb_colour.h"

namespace zelt {

// A colour the skin gives by its _R, _G and _B keys.
using SkinColour = RgbColour;

class SkinFile {
 public:
  SkinFile() = default;
  // Reads skin text; `number` (1 to 3) chooses its section, "org1" to "org3".
  static SkinFile FromText(std::string_view text, int number);

  int Number() const { return number_; }
  // The key as a whole number; nothing when it is absent, not a number, or outside
  // -32768..32767 (no position, size or colour part is that large, and sums of them stay safe).
  std::optional<int> Value(std::string_view key) const;
  // Keys <prefix>_R, _G, _B combined; nothing unless all three are numbers.
  std::optional<SkinColour> Colour(std::string_view prefix) const;

 private:
  int number_ = 0;
  std::string section_;
  IniDocument ini_;
};

// Where the pass puts one control. Fields the family does not set stay empty and the control
// keeps what it had.
struct SkinPlacement {
  std::string control;
  std::optional<int> left = std::nullopt;
  std::optional<int> top = std::nullopt;
  std::optional<int> width = std::nullopt;
  std::optional<int> height = std::nullopt;
  std::optional<bool> shown = std::nullopt;
};

struct SkinTextStyle {
  std::string control;
  std::optional<int> point_size = std::nullopt;
  std::optional<SkinColour> colour = std::nullopt;
};

struct SkinLayout {
  std::vector<SkinPlacement> placements;  // in the order the families are read
  std::vector<SkinTextStyle> styles;
  // Colours other views read by key prefix ("Color_G_SF", "Color_D_Selected", ...).
  std::map<std::string, SkinColour, std::less<>> colours;
  // Maximum of the DPI and AIM sliders: (DPI_Count − 1) × 100.
  int dpi_slider_maximum = 1000;
  // Length in pixels of their track, from the first position to the last: the positions stand
  // where a release snaps to them.
  int dpi_slider_track = 200;
  // Item height of the macro and fire lists, and width of the macro page's context panels.
  int macro_name_height = 22;
  int macro_panel_width = 120;
  // Widths of the key function menu, the special-key menu and the other submenus.
  int main_menu_width = 170;
  int special_menu_width = 150;
  int other_menu_width = 150;
};

// The width and height of a picture control as currently loaded; the button pair rule gives the
// labels their picture's size.
struct PictureSize {
  int width = 0;
  int height = 0;
};
using PictureSizeOf = std::function<PictureSize(std::string_view picture_control)>;

// The skin pass over `skin`: every family in the table, in order. A key that is absent or not a
// number leaves what it would have set unchanged, so an edited skin file never breaks the window.
SkinLayout RunSkinPass(const SkinFile& skin, const Settings& settings,
                       const PictureSizeOf& picture_size);

// The control copies of a family on pages 1 to 4: "Btn_Apply_" gives Btn_Apply_1 .. Btn_Apply_4.
inline constexpr int kPageCopies = 4;

// Comma-separated control names with "#" standing for the page copies 1..4, one name per copy
// ("Btn_Apply_#,Key1" gives Btn_Apply_1 .. Btn_Apply_4 and Key1).
std::vector<std::string> ExpandPageCopies(std::string_view names);

// The picture under a skinned label: "Img_" and the label's name without its "Btn_" prefix
// (Btn_Main_2 -> Img_Main_2, Key4 -> Img_Key4).
std::string PictureOfLabel(std::string_view label);

}  // namespace zelt
