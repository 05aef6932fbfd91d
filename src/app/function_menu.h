#pragma once
// The function menu that opens next to a button: the main menu, the five group submenus (standard
// mouse keys, special keys, media, web, others), the DPI submenu inside the special keys, the
// macro list and the engineer page's fire-macro list; which entries each view shows, the menu's
// height, where each panel goes, and what a click on an entry does. Assignments go to the
// ButtonModel.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/special_key_menu.h"
#include "keys/button_model.h"
#include "util/control_state.h"
#include "util/observable.h"
#include "util/string_table.h"
#include "util/user_message.h"

namespace zelt {

struct MenuRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const MenuRect&) const = default;
};

// What hovering a main-menu entry opens beside it.
enum class FunctionSubmenu {
  kNone,
  kStandard,       // Pnl_MseKey: Tags 900..904
  kSpecial,        // Pnl_Special: the entries Special_Config names
  kMedia,          // Pnl_Media: Tags 1300..1306
  kWww,            // Pnl_WWW: Tags 1400..1406
  kMyPc,           // Pnl_MyPC: Tags 1100..1103
  kMacroList,      // the macro name list (Key_Macro)
  kFireMacroList,  // the engineer page's fire-macro list (Key_TLFireMacro)
};

// One control of the menu: its object name (from the menu's own tables) and its state.
struct MenuControlState {
  std::string_view name;
  ControlState state;
  bool operator==(const MenuControlState&) const = default;
};

// Every control of the menu with default states, in the order of the menu's own tables: Pnl_Main,
// the DPI submenu Pnl_CPIKey, ST_CPIKey and Key_CPIKey, the submenu panels (Pnl_MseKey,
// Pnl_Special, Pnl_Media, Pnl_WWW, Pnl_MyPC, LB_Name for the macro list, LB_TLFireMacro for the
// fire-macro list), the main entries (Key_Standard .. Key_TLFireMacro) and every fixed entry
// (Key_Left ..). In the view, a special entry's value is its top inside Pnl_Special, and the
// entry under the pointer has the picture state "hover" (the skin's hover colours).
std::vector<MenuControlState> MenuControls();

// Whether the menu is open, for which page's buttons, which submenus are open and where each goes.
struct MenuPlacement {
  bool open = false;
  ButtonView button_view = ButtonView::kMainPage;
  FunctionSubmenu submenu = FunctionSubmenu::kNone;
  bool dpi_submenu_open = false;
  MenuRect menu_rect;
  MenuRect submenu_rect;
  MenuRect dpi_submenu_rect;
  bool operator==(const MenuPlacement&) const = default;
};

// What the menu shows: where it and its submenus are, and each of its controls.
struct MenuViewState {
  MenuPlacement placement;
  std::vector<MenuControlState> controls = MenuControls();
  bool operator==(const MenuViewState&) const = default;
};
void ForEachControl(const MenuViewState& view, const ControlVisitor& visit);

struct FunctionMenuSettings {
  std::string special_config;  // Special_Config
  bool gd_enable = false;      // GD_Enable (already off in driver-only mode)
};

class FunctionMenu : public Observable<MenuViewState> {
 public:
  static constexpr int kShortHeight = 170;  // the last row (fire macros) cut off
  static constexpr int kFullHeight = 194;
  static constexpr int kEngineerMenuDrop = 38;  // the engineer menu's bottom below the button top
  static constexpr int kEngineerMenuInset = 10;

  // `fire_macro_codes`: the gun key library's ten codes when it was loaded ("000000" for an
  // unused entry); the engineer page's fire-macro list offers the used ones.
  using FireMacroCodes = std::function<std::optional<std::array<std::string, 10>>()>;
  FunctionMenu(ButtonModel& buttons, const StringTable& texts, FunctionMenuSettings settings,
               FireMacroCodes fire_macro_codes);

  // The buttons, the macro names or the gun codes changed outside the menu.
  using Observable<MenuViewState>::Republish;
  // The macro list's items (LB_Name): the names of the PC macro library.
  void SetMacroNames(std::function<std::vector<std::string>()> names) {
    macro_names_ = std::move(names);
  }
  // The panel a fixed entry sits in, by its Tag: its group submenu's panel, or Pnl_CPIKey for the
  // DPI entries.
  static std::string_view PanelOfTag(int tag);

  // Clicking Key1..Key9 (main page) or btn_Key101..btn_Key209 (engineer page): selects the
  // button and opens the main menu beside it. `button`: the button's rectangle; `area`: the
  // window (main page) or the page (engineer page), of which only width and height count.
  void Open(ButtonView view, int number, MenuRect button, MenuRect area, int menu_width);
  void CloseMenus();
  // `KeyByTagMouseEnter`: the pointer entered entry `entry` (a main-menu entry or a special
  // entry) whose rectangle is `entry_rect` (window coordinates). `submenu`: the size of the panel
  // it opens; `window`: the window's size.
  void KeyByTagMouseEnter(std::string_view entry, MenuRect entry_rect, MenuRect submenu,
                          MenuRect window);
  // The pointer left an entry: it returns to the normal colours.
  void KeyByTagMouseLeave(std::string_view entry);
  // A fixed-code entry clicked: the menus close and the ButtonModel assigns (with its guard).
  std::optional<UserMessage> KeyStatusOnClick(int tag);
  // `Key_AssemblyClick`: the menus close; the view opens the combination dialog and hands its
  // confirmed result to ButtonModel::AssignUnguarded.
  void Key_AssemblyClick();
  // The main page's Fire Macro entry: the menus close; true when the entry is offered, and the
  // view then opens the fire-macro page.
  bool Key_FireMacroClick();
  // Item `item` (from 0) of the engineer page's fire-macro list: the menus close and the
  // selected button takes that gun key code, without the left-click guard.
  void TLFireMacroClick(int item);
  // The fire-macro list's items: "Fire Macro" and the entry's position, for every used entry.
  std::vector<std::string> FireMacroListItems() const;

  bool is_open() const { return placement_.open; }
  ButtonView button_view() const { return placement_.button_view; }
  FunctionSubmenu submenu() const { return placement_.submenu; }
  bool dpi_submenu_open() const { return placement_.dpi_submenu_open; }
  const MenuRect& menu_rect() const { return placement_.menu_rect; }
  const MenuRect& submenu_rect() const { return placement_.submenu_rect; }
  const MenuRect& dpi_submenu_rect() const { return placement_.dpi_submenu_rect; }
  // 194 when the last row (Fire Macro on the gaming page with gun display on; the engineer
  // page's fire-macro list when it has entries) is offered, else 170.
  int menu_height() const;
  // " ", the menu bullet (Str200), " ", the entry's text.
  std::string EntryCaption(std::string_view string_id) const;
  const SpecialKeyMenuLayout& special_layout() const { return special_layout_; }

  // Where a submenu goes beside the entry that opens it: to the right of the entry when it fits
  // in the window, else at `parent_left`; level with the entry, or with its bottom when it would
  // leave the window.
  static MenuRect PlaceSubmenu(MenuRect entry, MenuRect submenu, MenuRect window, int parent_left);

 private:
  MenuViewState MakeView() const override;
  bool EntryShown(std::string_view name) const;

  ButtonModel& buttons_;
  const StringTable& texts_;
  FunctionMenuSettings settings_;
  SpecialKeyMenuLayout special_layout_;
  // The used entries of the gun key library: position (from 1) and code.
  std::vector<std::pair<int, std::string>> UsedFireMacroCodes() const;
  bool fire_macro_list_filled() const { return !UsedFireMacroCodes().empty(); }

  FireMacroCodes fire_macro_codes_;
  std::function<std::vector<std::string>()> macro_names_;
  MenuPlacement placement_;
  std::string hovered_;
};

}  // namespace zelt
