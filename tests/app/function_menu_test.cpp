/*
 * Tests for the function menu, which assigns a function to a mouse button. Each test builds a
 * ModelRig and opens the menu at a button's rectangle inside a window rectangle. It then checks
 * the menu's published control view, its placement rectangles, and the button editor's codes and
 * captions. Opening selects the button, hovering an entry opens at most one submenu, and clicking
 * an entry closes the menus and writes the code. The fire-macro entries depend on the gun display
 * setting, the key mode and which gun key library entries are in use.
 */
#include "app/function_menu.h"

#include <gtest/gtest.h>

#include <fstream>

#include "config/function_code.h"
#include "support/model_rig.h"
#include "support/run_program.h"

namespace zelt {
namespace {

using test_support::ModelRig;

// Main-page placements are checked against this window; its width 1031 and height 661 are the
// edges the flip cases below reach exactly.
constexpr MenuRect kWindow{0, 0, 1031, 661};
constexpr int kMenuWidth = 150;

// Loads a gun key library file holding these ten codes, as the start-up does.
void LoadGunKeys(AppState& state, const test_support::TempDir& dir,
                 const std::array<std::string, 10>& codes) {
  // The codes' bytes are written back to back in order, so codes[i] becomes library entry i.
  std::ofstream file(dir.File("gun keys.bin"), std::ios::binary);
  for (const std::string& code : codes) {
    const auto bytes = CodeTextToBytes(code);
    file.write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
  }
  file.close();
  ASSERT_TRUE(state.gun_library.Load(dir.File("gun keys.bin")).ok());
}

// The menu's control of this name as its published view shows it.
ControlState InView(const FunctionMenu& menu, std::string_view name) {
  // A missing control fails the expectation with its name and yields a default state, so the
  // calling test goes on with its other checks.
  const ControlState* state = FindControl(menu.view(), name);
  EXPECT_NE(state, nullptr) << name;
  return state != nullptr ? *state : ControlState{};
}

Settings WithGunDisplay(bool on) {
  Settings settings;
  settings.gd_enable = on;
  return settings;
}

TEST(FunctionMenu, FireMacroRowOnlyOnTheGamingPageWithGunDisplay) {
  struct Case {
    bool gun_display;
    int key_mode;
    int height;
  };
  // Only key mode 2 with gun display on adds the fire-macro row, which grows the menu from 170 to
  // 194, 24 pixels; the engineer page's list entry stays hidden on the main page in every case.
  for (const Case c :
       {Case{false, 1, 170}, Case{false, 2, 170}, Case{true, 1, 170}, Case{true, 2, 194}}) {
    ModelRig rig(BuiltinImage(1), WithGunDisplay(c.gun_display));
    rig.models().buttons.SetKeyMode(c.key_mode);
    FunctionMenu& menu = rig.models().menu;
    menu.Open(ButtonView::kMainPage, 3, {100, 100, 60, 20}, kWindow, kMenuWidth);
    EXPECT_EQ(menu.menu_height(), c.height);
    EXPECT_EQ(InView(menu, "Key_FireMacro").shown, c.height == 194);
    EXPECT_FALSE(InView(menu, "Key_TLFireMacro").shown);
  }
}

TEST(FunctionMenu, EngineerMenuOffersTheFireMacroListOnlyWhenItHasEntries) {
  ModelRig rig;
  FunctionMenu& menu = rig.models().menu;
  menu.Open(ButtonView::kEngineerPage, 203, {300, 200, 80, 20}, kWindow, kMenuWidth);
  // No gun key library is loaded yet, so neither fire-macro entry is offered.
  EXPECT_FALSE(InView(menu, "Key_TLFireMacro").shown);
  EXPECT_FALSE(InView(menu, "Key_FireMacro").shown);
  test_support::TempDir dir;
  std::array<std::string, 10> codes;
  codes.fill("000000");
  LoadGunKeys(rig.state, dir, codes);
  rig.models().Republish();  // the library changed behind the models, as the window tells them
  EXPECT_FALSE(InView(menu, "Key_TLFireMacro").shown);  // no entry used
  // Entries 2 and 4 are then the only ones not "000000", so the list names them by place, Fire
  // Macro3 and Fire Macro5, and the row makes the menu 194 high.
  codes[2] = "0C0103";
  codes[4] = "0C0505";
  LoadGunKeys(rig.state, dir, codes);
  rig.models().Republish();
  EXPECT_TRUE(InView(menu, "Key_TLFireMacro").shown);
  EXPECT_EQ(menu.menu_height(), 194);
  EXPECT_EQ(menu.FireMacroListItems(), (std::vector<std::string>{"Fire Macro3", "Fire Macro5"}));
}

TEST(FunctionMenu, FireMacroListMayTakeTheLastLeftClick) {
  ModelRig rig;
  test_support::TempDir dir;
  std::array<std::string, 10> codes;
  codes.fill("000000");
  codes[4] = "0C0505";
  LoadGunKeys(rig.state, dir, codes);
  FunctionMenu& menu = rig.models().menu;
  menu.Open(ButtonView::kEngineerPage, 101, {300, 200, 80, 20}, kWindow, kMenuWidth);
  // Item 0 is the list's only item, library entry 4; tag 101 is key mode 1, button 1, so that
  // button gets the entry's code and caption.
  menu.TLFireMacroClick(0);
  EXPECT_FALSE(menu.is_open());
  EXPECT_EQ(rig.state.editors.buttons.code(1, 1), "0C0505");
  EXPECT_EQ(rig.models().buttons.view().engineer_key[0][0].text, "Fire Macro5");
}

TEST(FunctionMenu, FireMacroEntryOpensThePageOnlyWhereItIsOffered) {
  ModelRig office(BuiltinImage(1), WithGunDisplay(true));
  FunctionMenu& menu = office.models().menu;
  menu.Open(ButtonView::kMainPage, 3, {100, 100, 60, 20}, kWindow, kMenuWidth);
  // In key mode 1 the entry isn't offered and the click does nothing; after switching to mode 2
  // the menu must be opened again before the click opens the page and closes the menu.
  EXPECT_FALSE(menu.Key_FireMacroClick());
  office.models().buttons.SetKeyMode(2);
  menu.Open(ButtonView::kMainPage, 3, {100, 100, 60, 20}, kWindow, kMenuWidth);
  EXPECT_TRUE(menu.Key_FireMacroClick());
  EXPECT_FALSE(menu.is_open());
}

TEST(FunctionMenu, MainMenuOpensAtTheButtonsMiddleOrFlipsAtTheWindowEdges) {
  // A 60 × 20 button, the 150 × 170 menu, the 1031 × 661 window. The menu opens right (down)
  // only while the button's right (bottom) edge plus the menu's width (height) is less than the
  // window's; reaching the edge exactly turns it back.
  struct Case {
    int left, top;
    MenuRect expected;
  };
  // In the first case the menu's corner is the button's middle, 100 + 60 / 2 = 130 and 100 + 20 /
  // 2 = 110; a flip puts the menu's far edge there instead, as in 930 - 150 = 780.
  const Case cases[] = {
      {100, 100, {130, 110, 150, 170}},              // room on both sides
      {900, 600, {930 - 150, 610 - 170, 150, 170}},  // past the right and the bottom edge
      {820, 100, {850, 110, 150, 170}},              // 820 + 60 + 150 = 1030: still right
      {821, 100, {851 - 150, 110, 150, 170}},        // 821 + 60 + 150 = 1031: turns left
      {100, 470, {130, 480, 150, 170}},              // 470 + 20 + 170 = 660: still down
      {100, 471, {130, 481 - 170, 150, 170}},        // 471 + 20 + 170 = 661: turns up
  };
  for (const Case& c : cases) {
    ModelRig rig;
    FunctionMenu& menu = rig.models().menu;
    menu.Open(ButtonView::kMainPage, 2, {c.left, c.top, 60, 20}, kWindow, kMenuWidth);
    EXPECT_TRUE(InView(menu, "Pnl_Main").shown);
    EXPECT_EQ(menu.menu_rect(), c.expected) << c.left << "," << c.top;
    EXPECT_EQ(rig.models().buttons.selection().button, 2);
  }
}

TEST(FunctionMenu, EngineerMenuHangsFromTheButton) {
  ModelRig rig;
  FunctionMenu& menu = rig.models().menu;
  const MenuRect page{0, 0, 1000, 600};
  menu.Open(ButtonView::kEngineerPage, 105, {100, 300, 80, 20}, page, kMenuWidth);
  // Tag 105 selects engineer page, key mode 1, button 5. The menu starts 10 right of the button's
  // left edge with its bottom at 338. At left 900 the button's right edge is 980, so the menu's
  // left becomes 980 - 150 + 10 = 840.
  EXPECT_EQ(menu.menu_rect(), (MenuRect{110, 338 - 170, 150, 170}));
  EXPECT_EQ(rig.models().buttons.selection(), (ButtonSelection{ButtonView::kEngineerPage, 1, 5}));
  menu.Open(ButtonView::kEngineerPage, 205, {900, 300, 80, 20}, page, kMenuWidth);
  EXPECT_EQ(menu.menu_rect().left, 980 - 150 + 10);
}

TEST(FunctionMenu, HoveringOpensOneSubmenuBesideTheEntry) {
  ModelRig rig;
  FunctionMenu& menu = rig.models().menu;
  menu.Open(ButtonView::kMainPage, 2, {100, 100, 60, 20}, kWindow, kMenuWidth);
  menu.KeyByTagMouseEnter("Key_Media", {130, 160, 150, 24}, {0, 0, 120, 180}, kWindow);
  EXPECT_TRUE(InView(menu, "Pnl_Media").shown);
  EXPECT_TRUE(InView(menu, "Key_PlayPause").shown);
  EXPECT_EQ(InView(menu, "Key_PlayPause").text, " * Play/Pause");
  // The submenu opens 2 pixels past the hovered entry's right edge, 130 + 150 + 2 = 282, level
  // with the entry's top, 160.
  EXPECT_EQ(menu.submenu_rect(), (MenuRect{282, 160, 120, 180}));
  menu.KeyByTagMouseEnter("Key_Special", {130, 130, 150, 24}, {0, 0, 120, 177}, kWindow);
  EXPECT_FALSE(InView(menu, "Pnl_Media").shown);
  EXPECT_FALSE(InView(menu, "Key_PlayPause").shown);
  // Key_CPIKey sits in the special submenu at x 282; hovering it shows its own panel, and hovering
  // its neighbour Key_Fire hides that panel again.
  menu.KeyByTagMouseEnter("Key_CPIKey", {282, 130, 120, 25}, {0, 0, 100, 80}, kWindow);
  EXPECT_TRUE(InView(menu, "Pnl_CPIKey").shown);
  EXPECT_TRUE(InView(menu, "Key_CPII").shown);
  menu.KeyByTagMouseEnter("Key_Fire", {282, 155, 120, 25}, {0, 0, 100, 80}, kWindow);
  EXPECT_FALSE(InView(menu, "Pnl_CPIKey").shown);
  EXPECT_EQ(InView(menu, "Key_Fire").picture, "hover");
  menu.KeyByTagMouseLeave("Key_Fire");
  EXPECT_EQ(InView(menu, "Key_Fire").picture, "");
  // An empty submenu rectangle leaves no submenu open.
  menu.KeyByTagMouseEnter("Key_Assembly", {130, 250, 150, 24}, {}, kWindow);
  EXPECT_EQ(menu.submenu(), FunctionSubmenu::kNone);
}

TEST(FunctionMenu, BaseMacroOpensTheListOfTheLibrarysNames) {
  ModelRig rig;
  // The rig has no macro folder: the name stays in memory though the save fails.
  (void)rig.state.macro_library.AddMacro("Jump");
  FunctionMenu& menu = rig.models().menu;
  menu.Open(ButtonView::kMainPage, 2, {100, 100, 60, 20}, kWindow, kMenuWidth);
  // The macro name list stays hidden until Key_Macro is hovered, and then it lists the macro
  // library's names.
  EXPECT_FALSE(InView(menu, "LB_Name").shown);
  menu.KeyByTagMouseEnter("Key_Macro", {130, 220, 150, 24}, {0, 0, 150, 50}, kWindow);
  EXPECT_TRUE(InView(menu, "LB_Name").shown);
  EXPECT_EQ(InView(menu, "LB_Name").items, (std::vector<std::string>{"Jump"}));
}

TEST(FunctionMenu, SubmenuFlipsAtTheWindowsRightAndBottomEdges) {
  // The entry spans 900 to 1000, which leaves no room for a 120-wide submenu before 1031, so the
  // submenu takes the given left of 850. Since 600 + 180 passes 661, its bottom is aligned with
  // the entry's bottom, 624.
  const MenuRect placed =
      FunctionMenu::PlaceSubmenu({900, 600, 100, 24}, {0, 0, 120, 180}, kWindow, 850);
  EXPECT_EQ(placed, (MenuRect{850, 624 - 180, 120, 180}));
}

TEST(FunctionMenu, SpecialEntriesFollowSpecialConfig) {
  Settings settings;
  settings.special_config = "Key_Fire,Key_CPIKey";
  ModelRig rig(BuiltinImage(1), settings);
  FunctionMenu& menu = rig.models().menu;
  // Only entries listed in special_config are shown, with values 0 and 25 in list order and 52 for
  // the panel. The unlisted Key_AIMKey is hidden, and hovering it leaves the special panel open.
  EXPECT_EQ(InView(menu, "Key_Fire").value, 0);
  EXPECT_EQ(InView(menu, "Key_CPIKey").value, 25);
  EXPECT_EQ(InView(menu, "ST_CPIKey").value, 25);
  EXPECT_EQ(InView(menu, "Pnl_Special").value, 52);
  EXPECT_FALSE(InView(menu, "Key_AIMKey").shown);
  menu.Open(ButtonView::kMainPage, 2, {100, 100, 60, 20}, kWindow, kMenuWidth);
  menu.KeyByTagMouseEnter("Key_Special", {130, 130, 150, 24}, {0, 0, 120, 52}, kWindow);
  menu.KeyByTagMouseEnter("Key_AIMKey", {282, 130, 120, 25}, {}, kWindow);  // hidden: ignored
  EXPECT_TRUE(InView(menu, "Pnl_Special").shown);
}

TEST(FunctionMenu, ClickingAnEntryClosesTheMenusAndAssigns) {
  ModelRig rig;
  FunctionMenu& menu = rig.models().menu;
  menu.Open(ButtonView::kMainPage, 5, {100, 100, 60, 20}, kWindow, kMenuWidth);
  menu.KeyByTagMouseEnter("Key_Media", {130, 160, 150, 24}, {0, 0, 120, 180}, kWindow);
  // Tag 1306 is in the media group; the click closes both the menu and the open submenu, then sets
  // mode 1 button 5 to that entry's code, captioned Mute.
  EXPECT_FALSE(menu.KeyStatusOnClick(1306));
  EXPECT_FALSE(menu.is_open());
  EXPECT_FALSE(InView(menu, "Pnl_Media").shown);
  EXPECT_EQ(rig.state.editors.buttons.code(1, 5), "0300E2");
  EXPECT_EQ(rig.models().buttons.view().key[4].text, "Mute");
}

TEST(FunctionMenu, ChangingTheDpiCountClosesTheMenus) {
  ModelRig rig;
  FunctionMenu& menu = rig.models().menu;
  menu.Open(ButtonView::kMainPage, 5, {100, 100, 60, 20}, kWindow, kMenuWidth);
  // A DPI count change closes an open menu.
  rig.models().dpi.SetCount(4);
  EXPECT_FALSE(menu.is_open());
}

TEST(FunctionMenu, EachFixedEntrySitsInItsGroupsPanel) {
  const std::pair<int, std::string_view> cases[] = {
      {900, "Pnl_MseKey"}, {1000, "Pnl_Special"}, {1100, "Pnl_MyPC"},
      {1300, "Pnl_Media"}, {1406, "Pnl_WWW"},     {2000, "Pnl_CPIKey"},
  };
  // One tag from each group is mapped to the panel that holds its entries.
  for (const auto& [tag, panel] : cases) EXPECT_EQ(FunctionMenu::PanelOfTag(tag), panel) << tag;
}

}  // namespace
}  // namespace zelt
