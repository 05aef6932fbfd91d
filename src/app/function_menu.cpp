/*
 * Holds the key function menu's state: which button's menu is open, where the menu and its
 * submenus sit, which entry is hovered, and what each control shows. Placement and hover change
 * only inside Change, through Open, CloseMenus, the mouse-enter and mouse-leave handlers and the
 * clicks, and each click closes the menus before it acts. MakeView then derives each control's
 * shown flag, value, text and items from that state. The same control list is walked in one order
 * by both MakeView and MenuControls, so their lists match name for name.
 */
#include "app/function_menu.h"

#include <type_traits>

#include "keys/function_captions.h"

namespace zelt {
namespace {

struct MainEntry {
  // An entry of the main panel: its control name, its caption's string id, and the submenu that
  // opens while it is hovered (kNone opens nothing).
  std::string_view name;
  std::string_view string_id;
  FunctionSubmenu opens;
};

constexpr MainEntry kMainEntries[] = {
    {"Key_Standard", "Str201", FunctionSubmenu::kStandard},
    {"Key_Special", "Str202", FunctionSubmenu::kSpecial},
    {"Key_Media", "Str203", FunctionSubmenu::kMedia},
    {"Key_WWW", "Str204", FunctionSubmenu::kWww},
    {"Key_MyPC", "Str207", FunctionSubmenu::kMyPc},
    {"Key_Macro", "Str206", FunctionSubmenu::kMacroList},
    {"Key_Assembly", "Str205", FunctionSubmenu::kNone},
    {"Key_FireMacro", "Str208", FunctionSubmenu::kNone},
    {"Key_TLFireMacro", "Str208", FunctionSubmenu::kFireMacroList},
};

struct SubmenuPanel {
  std::string_view name;
  FunctionSubmenu submenu;
};

constexpr SubmenuPanel kPanels[] = {
    {"Pnl_MseKey", FunctionSubmenu::kStandard},
    {"Pnl_Special", FunctionSubmenu::kSpecial},
    {"Pnl_Media", FunctionSubmenu::kMedia},
    {"Pnl_WWW", FunctionSubmenu::kWww},
    {"Pnl_MyPC", FunctionSubmenu::kMyPc},
    {"LB_Name", FunctionSubmenu::kMacroList},
    {"LB_TLFireMacro", FunctionSubmenu::kFireMacroList},
};

constexpr std::string_view kDpiPanel = "Pnl_CPIKey";
constexpr std::string_view kDpiEntry = "Key_CPIKey";
// A fire macro slot holding this code is treated as unused and gets no list item.
constexpr std::string_view kUnusedFireMacroCode = "000000";
// Fixed functions with a tag from this value up belong to the DPI submenu rather than to a group
// submenu.
constexpr int kDpiSubmenuFirstTag = 2000;

// The submenu a fixed entry sits in, by its Tag; the DPI entries (2000..2002) are in none of the
// group submenus but in the DPI submenu.
FunctionSubmenu SubmenuOfTag(int tag) {
  // For example, tag 1150 gives kMyPc. Tags 1200..1299, and any tag outside the listed ranges,
  // give kNone, so such an entry is shown in no group submenu.
  if (tag >= 900 && tag < 1000) return FunctionSubmenu::kStandard;
  if (tag >= 1000 && tag < 1100) return FunctionSubmenu::kSpecial;
  if (tag >= 1100 && tag < 1200) return FunctionSubmenu::kMyPc;
  if (tag >= 1300 && tag < 1400) return FunctionSubmenu::kMedia;
  if (tag >= 1400 && tag < 1500) return FunctionSubmenu::kWww;
  return FunctionSubmenu::kNone;
}

const MainEntry* FindMainEntry(std::string_view name) {
  // A linear search by control name; it returns nullptr for anything that is not a main entry.
  for (const MainEntry& entry : kMainEntries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// What the menu's controls other than its tables' rows stand for.
struct MainPanel {};   // Pnl_Main
struct DpiPanel {};    // Pnl_CPIKey, the DPI submenu
struct DpiCaption {};  // ST_CPIKey, the DPI entry's submenu arrow
struct DpiEntry {};    // Key_CPIKey, the special entry that opens the DPI submenu

// Every control of the menu, in the order of its own tables, with what it stands for: the one
// list of the menu's control names.
template <typename Visit>
void WalkMenuControls(Visit&& visit) {
  // The order here fixes the order of both MakeView's controls and MenuControls' list.
  visit(std::string_view("Pnl_Main"), MainPanel{});
  visit(kDpiPanel, DpiPanel{});
  visit(std::string_view("ST_CPIKey"), DpiCaption{});
  visit(kDpiEntry, DpiEntry{});
  for (const SubmenuPanel& panel : kPanels) visit(panel.name, panel);
  for (const MainEntry& entry : kMainEntries) visit(entry.name, entry);
  for (const FixedFunction& fixed : FixedFunctions()) visit(fixed.menu_item, fixed);
}

}  // namespace

FunctionMenu::FunctionMenu(ButtonModel& buttons, const StringTable& texts,
                           FunctionMenuSettings settings, FireMacroCodes fire_macro_codes)
    : buttons_(buttons),
      texts_(texts),
      settings_(std::move(settings)),
      special_layout_(LayOutSpecialKeyMenu(settings_.special_config)),
      fire_macro_codes_(std::move(fire_macro_codes)) {
  Republish();
}

// For example, the codes {"000000", "1A2B3C", "000000", "445566"} give {(2, "1A2B3C"), (4,
// "445566")}: positions are 1-based slot numbers, so gaps stay. No codes at all give an empty
// list.
std::vector<std::pair<int, std::string>> FunctionMenu::UsedFireMacroCodes() const {
  std::vector<std::pair<int, std::string>> used;
  const auto codes = fire_macro_codes_();
  if (!codes) return used;
  for (std::size_t i = 0; i < codes->size(); ++i) {
    if ((*codes)[i] != kUnusedFireMacroCode)
      used.emplace_back(static_cast<int>(i) + 1, (*codes)[i]);
  }
  return used;
}

std::vector<std::string> FunctionMenu::FireMacroListItems() const {
  std::vector<std::string> items;
  for (const auto& [position, code] : UsedFireMacroCodes()) {
    // With the example above the items are "Fire Macro2" and "Fire Macro4"; no space comes before
    // the number.
    items.push_back("Fire Macro" + std::to_string(position));
  }
  return items;
}

int FunctionMenu::menu_height() const {
  // On the engineer page the height follows whether the fire macro list is filled. Elsewhere the
  // full height needs key mode 2 and gd_enable together.
  if (placement_.button_view == ButtonView::kEngineerPage) {
    return fire_macro_list_filled() ? kFullHeight : kShortHeight;
  }
  const bool gaming = buttons_.selection().key_mode == 2;
  return gaming && settings_.gd_enable ? kFullHeight : kShortHeight;
}

std::string FunctionMenu::EntryCaption(std::string_view string_id) const {
  return " " + texts_.Text("Str200") + " " + texts_.Text(string_id);
}

void FunctionMenu::Open(ButtonView view, int number, MenuRect button, MenuRect area,
                        int menu_width) {
  Change([&] {
    // Any open menu closes first; one change for the views either way.
    hovered_.clear();
    placement_.open = false;
    placement_.submenu = FunctionSubmenu::kNone;
    placement_.dpi_submenu_open = false;
    // When SelectButton refuses the button, the menu stays closed, and that is still one change
    // for the views.
    if (!buttons_.SelectButton(view, number)) return;
    placement_.open = true;
    placement_.button_view = view;
    MenuRect menu{0, 0, menu_width, menu_height()};
    if (view == ButtonView::kMainPage) {
      const int middle_x = button.left + button.width / 2;
      const int middle_y = button.top + button.height / 2;
      // It opens to the right (down) only while it ends short of the window's edge.
      menu.left = button.right() + menu.width < area.width ? middle_x : middle_x - menu.width;
      menu.top = button.bottom() + menu.height < area.height ? middle_y : middle_y - menu.height;
    } else {
      // On the engineer page the menu starts an inset right of the button. It is moved to end near
      // the button's right when it would pass the area's width, and its bottom sits
      // kEngineerMenuDrop below the button's top, so it opens upward.
      menu.left = button.left + kEngineerMenuInset;
      if (menu.left + menu.width > area.width) {
        menu.left = button.right() - menu.width + kEngineerMenuInset;
      }
      menu.top = button.top + kEngineerMenuDrop - menu.height;
    }
    placement_.menu_rect = menu;
  });
}

void FunctionMenu::CloseMenus() {
  Change([this] {
    hovered_.clear();
    placement_.open = false;
    placement_.submenu = FunctionSubmenu::kNone;
    placement_.dpi_submenu_open = false;
  });
}

MenuRect FunctionMenu::PlaceSubmenu(MenuRect entry, MenuRect submenu, MenuRect window,
                                    int parent_left) {
  // For example, an entry whose right edge is 150 with a submenu 120 wide in a 250-wide window:
  // 152 + 120 > 250, so the submenu takes the parent's left instead. Vertically it aligns its
  // bottom with the entry's bottom when it would pass the window.
  submenu.left = entry.right() + 2;
  if (submenu.left + submenu.width > window.width) submenu.left = parent_left;
  submenu.top = entry.top;
  if (entry.top + submenu.height > window.height) submenu.top = entry.bottom() - submenu.height;
  return submenu;
}

void FunctionMenu::KeyByTagMouseEnter(std::string_view entry, MenuRect entry_rect, MenuRect submenu,
                                      MenuRect window) {
  // Ignored while the menu is closed or the entry is hidden, so hover is neither set nor changed
  // then.
  if (!placement_.open || !EntryShown(entry)) return;
  Change([&] {
    hovered_ = std::string(entry);
    if (const MainEntry* main = FindMainEntry(entry)) {
      placement_.submenu = main->opens;
      placement_.dpi_submenu_open = false;
      if (placement_.submenu != FunctionSubmenu::kNone) {
        placement_.submenu_rect =
            PlaceSubmenu(entry_rect, submenu, window, placement_.menu_rect.left);
      }
      return;
    }
    // Past the main entries, hovering matters only inside the special submenu: Key_CPIKey opens
    // the DPI submenu, and any other shown entry there closes it.
    if (placement_.submenu != FunctionSubmenu::kSpecial) return;
    placement_.dpi_submenu_open = entry == kDpiEntry;
    if (placement_.dpi_submenu_open) {
      placement_.dpi_submenu_rect =
          PlaceSubmenu(entry_rect, submenu, window, placement_.submenu_rect.left);
    }
  });
}

void FunctionMenu::KeyByTagMouseLeave(std::string_view entry) {
  Change([&] {
    // Only leaving the hovered entry clears it, so a late leave from a previous entry does not
    // undo a new hover.
    if (hovered_ == entry) hovered_.clear();
  });
}

std::optional<UserMessage> FunctionMenu::KeyStatusOnClick(int tag) {
  CloseMenus();
  return buttons_.KeyStatusOnClick(tag);
}

void FunctionMenu::Key_AssemblyClick() { CloseMenus(); }

bool FunctionMenu::Key_FireMacroClick() {
  // `offered` is read before CloseMenus, which clears `open`.
  const bool offered = placement_.open && EntryShown("Key_FireMacro");
  CloseMenus();
  return offered;
}

void FunctionMenu::TLFireMacroClick(int item) {
  const auto used = UsedFireMacroCodes();
  // `item` indexes the used-codes list, not a slot number; for example, item 1 in the example
  // above assigns "Fire Macro4" with code "445566".
  const bool offered = placement_.open && placement_.button_view == ButtonView::kEngineerPage &&
                       item >= 0 && item < static_cast<int>(used.size());
  CloseMenus();
  if (!offered) return;
  const auto& [position, code] = used[static_cast<std::size_t>(item)];
  buttons_.AssignUnguarded("Fire Macro" + std::to_string(position), code);
}

bool FunctionMenu::EntryShown(std::string_view name) const {
  if (name == "Key_FireMacro") {
    return placement_.button_view == ButtonView::kMainPage && menu_height() == kFullHeight;
  }
  if (name == "Key_TLFireMacro") {
    return placement_.button_view == ButtonView::kEngineerPage && fire_macro_list_filled();
  }
  // Special-key entries are shown only where the layout gives them a top. Any other name is
  // reported hidden, which makes the mouse-enter handler ignore it.
  if (FindMainEntry(name)) return true;
  if (const auto special = SpecialKeyEntryFromName(name)) {
    return special_layout_.Top(*special).has_value();
  }
  return false;
}

MenuViewState FunctionMenu::MakeView() const {
  MenuViewState view;
  view.placement = placement_;
  view.controls.clear();
  const bool open = placement_.open;
  WalkMenuControls([&](std::string_view name, const auto& part) {
    using Part = std::decay_t<decltype(part)>;
    ControlState state;
    if constexpr (std::is_same_v<Part, MainPanel>) {
      state.shown = open;
      state.value = menu_height();
    } else if constexpr (std::is_same_v<Part, DpiPanel>) {
      state.shown = open && placement_.dpi_submenu_open;
    } else if constexpr (std::is_same_v<Part, DpiCaption>) {
      const auto top = special_layout_.Top(SpecialKeyEntry::kCPIKey);
      state.shown = top.has_value();
      state.value = top.value_or(0);
    } else if constexpr (std::is_same_v<Part, DpiEntry>) {
      const auto top = special_layout_.Top(SpecialKeyEntry::kCPIKey);
      state.shown = top.has_value();
      state.value = top.value_or(0);
      state.text = EntryCaption("Str230");
    } else if constexpr (std::is_same_v<Part, SubmenuPanel>) {
      state.shown = open && placement_.submenu == part.submenu;
      if (part.submenu == FunctionSubmenu::kSpecial) state.value = special_layout_.panel_height;
      if (part.submenu == FunctionSubmenu::kFireMacroList) state.items = FireMacroListItems();
      if (part.submenu == FunctionSubmenu::kMacroList && macro_names_) state.items = macro_names_();
    } else if constexpr (std::is_same_v<Part, MainEntry>) {
      state.text = EntryCaption(part.string_id);
      state.shown = EntryShown(part.name);
    } else if constexpr (std::is_same_v<Part, FixedFunction>) {
      state.text = EntryCaption(part.string_id);
      if (const auto special = SpecialKeyEntryFromName(part.menu_item)) {
        // An entry of the special keys sits where Special_Config puts it, or nowhere.
        const auto top = special_layout_.Top(*special);
        state.shown = top.has_value();
        state.value = top.value_or(0);
      } else {
        state.value = part.tag;
        // Here the tag is the control's value. An entry of the DPI submenu shows only while that
        // submenu is open; any other entry shows only while its group's submenu is open.
        state.shown = part.tag >= kDpiSubmenuFirstTag
                          ? open && placement_.dpi_submenu_open
                          : open && placement_.submenu == SubmenuOfTag(part.tag);
      }
    }
    // At most one control, the hovered one, gets the "hover" picture.
    if (!hovered_.empty() && name == hovered_) state.picture = "hover";
    view.controls.push_back({name, std::move(state)});
  });
  return view;
}

std::vector<MenuControlState> MenuControls() {
  // The menu's control names with default states, in the same order that MakeView produces.
  std::vector<MenuControlState> controls;
  WalkMenuControls([&controls](std::string_view name, const auto&) {
    controls.push_back({name, ControlState{}});
  });
  return controls;
}

void ForEachControl(const MenuViewState& view, const ControlVisitor& visit) {
  for (const MenuControlState& control : view.controls) visit(control.name, control.state);
}

std::string_view FunctionMenu::PanelOfTag(int tag) {
  // Any tag outside the group ranges, the DPI tags from 2000 included, gives the DPI panel; for
  // example, tag 2001 gives Pnl_CPIKey.
  const FunctionSubmenu submenu = SubmenuOfTag(tag);
  for (const SubmenuPanel& panel : kPanels) {
    if (panel.submenu == submenu) return panel.name;
  }
  return kDpiPanel;
}

}  // namespace zelt
