// The editor models inside the application session: a read shows the mouse in them, and what a
// person sets through them is what Apply writes.

#include "app/editor_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/fire_page_flows.h"
#include "app/library_macro_assignment.h"
#include "fire/fire_editor.h"
#include "fire/fire_page.h"
#include "fire/gun_key_library_model.h"
#include "macros/macro_editor.h"
#include "perf/pointer_settings_editor.h"
#include "support/app_rig.h"
#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::AppRig;
using test_support::ModelRig;

// Edits through several models, applies, and then reads the virtual mouse's memory for the bytes
// each edit should have produced.
TEST(EditorModels, WhatIsSetThroughTheModelsIsWhatApplyWrites) {
  DataBuf image = BuiltinImage(1);
  // Patches image 1 to three DPI levels and rewrites section A's checksum, since the patched byte
  // would otherwise leave the checksum stale.
  image[layout::section_a::kLevelCount] = 3;
  WriteSectionChecksum(RegionOf(image, regions::kSectionA));
  AppRig rig({}, image);
  rig.Start();
  ASSERT_EQ(rig.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EditorModels& models = *rig.state.models;
  // The count control shows the patched level count as text, which confirms that the read took the
  // patched image.
  ASSERT_EQ(models.dpi.view().count.text, "3");

  int changes = 0;
  // Only the dpi model's notifications are counted. The lighting, engineer, fire key and button
  // edits below notify their own models, so they leave this counter alone.
  const auto counted = models.dpi.Subscribe([&changes] { ++changes; });
  // Clicking level 4's label raises the level count from 3 to 4 and makes level 4 current. The
  // release at 500 then sets that level's value, which Apply stores as 10.
  models.dpi.lbl_DPIClick(4);
  models.dpi.slider_DPIRelease(4, 500);
  models.lighting.edt_MCULEDNumChange("9");
  // Row 1's Y offset typed as -10 is stored as the byte 0xF6 followed by its complement 0x09, as
  // the checks below show.
  models.engineer.edt_YOffsetChange(1, "-10");
  models.fire_key.Edt_DelayTime1Change("20");
  // The selection is needed before the menu click: the code goes to the selected button 2, and
  // Apply writes 0x03 at its code offset and 0xE2 two bytes on.
  models.buttons.SelectButton(ButtonView::kMainPage, 2);
  ASSERT_FALSE(models.buttons.KeyStatusOnClick(1306));  // Mute
  // Exactly two notifications, one from the label click and one from the slider release.
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(rig.flows.BtnApplyClick(), FlowOutcome::kDone);

  const DataBuf memory = rig.mouse.memory();
  EXPECT_EQ(memory[layout::section_a::kLevelCount], 4);
  EXPECT_EQ(memory[layout::section_a::kDpiValues + 3], 10);
  EXPECT_EQ(memory[0x30], 3);  // level 4 current
  // LedCount decodes the LED field, so the typed 9 is checked without depending on its bit layout.
  EXPECT_EQ(LedCount(memory[layout::section_a::kLeds]), 9);
  EXPECT_EQ(memory[0xB0], 0xF6);
  EXPECT_EQ(memory[0xB1], 0x09);
  // The fire key delay of 20 lands unchanged at 0xF8.
  EXPECT_EQ(memory[0xF8], 20);
  const std::size_t button2 = regions::kProfile.offset + layout::profile::CodeOffset(1, 2);
  EXPECT_EQ(memory[button2], 0x03);
  EXPECT_EQ(memory[button2 + 2], 0xE2);
}

// A read reloads the models from the mouse, so half-typed text is thrown away rather than kept.
TEST(EditorModels, ReadingAgainShowsTheMouseAndDropsWhatWasBeingTyped) {
  AppRig rig;
  rig.Start();
  ASSERT_EQ(rig.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EditorModels& models = *rig.state.models;
  models.lighting.edt_MCULEDNumChange("1");  // kept while typing
  // A lone minus sign is not yet a number. After the read the field shows the mouse's value, 0,
  // instead.
  models.engineer.edt_YOffsetChange(2, "-");
  int changes = 0;
  const auto counted = models.lighting.Subscribe([&changes] { ++changes; });
  ASSERT_EQ(rig.flows.BtnReadClick(), FlowOutcome::kDone);
  // The read notifies the lighting subscriber exactly once.
  EXPECT_EQ(changes, 1);
  // The field shows the editor's count again, not the typed 1.
  EXPECT_EQ(models.lighting.view().led_count.text,
            std::to_string(rig.state.editors.lighting.led_count()));
  EXPECT_EQ(models.engineer.view().y_offset[1].text, "0");
}

// The controls each model names, as the window has always bound them: a name missing, misspelt
// or named twice here leaves a widget unshown.
constexpr std::string_view kButtonNames =
    "Key1 Key2 Key3 Key4 Key5 Key6 Key7 Key8 Key9 btn_Key101 btn_Key102 btn_Key103 btn_Key104 "
    "btn_Key105 btn_Key106 btn_Key107 btn_Key108 btn_Key109 btn_Key201 btn_Key202 btn_Key203 "
    "btn_Key204 btn_Key205 btn_Key206 btn_Key207 btn_Key208 btn_Key209 cb_AIMKeyValue "
    "slider_AIMKey lbl_AIMKeyValue cb_KeyMode rb_Save rb_NoSave Img_SaveKeyMode "
    "Img_NoSaveKeyMode Img_ComboKey1 Img_ComboKey2 Img_ComboKey3 IB_ComboKey1 IB_ComboKey2 "
    "IB_ComboKey3 cb_MidPress cb_CPIPress cb_GunPress";
// The menu names cover the panels, the two list boxes and the Key_ function buttons of every
// category.
constexpr std::string_view kMenuNames =
    "Pnl_Main Pnl_CPIKey ST_CPIKey Key_CPIKey Pnl_MseKey Pnl_Special Pnl_Media Pnl_WWW "
    "Pnl_MyPC LB_Name LB_TLFireMacro Key_Standard Key_Special Key_Media Key_WWW Key_MyPC "
    "Key_Macro Key_Assembly Key_FireMacro Key_TLFireMacro Key_Left Key_Right Key_Middle "
    "Key_B4 Key_B5 Key_Fire Key_LEDSwitch Key_AIMKey Key_FnFire Key_KeyOff Key_KeyMode "
    "Key_LEDMode Key_CPI Key_CPII Key_CPID Key_Computer Key_Calculator Key_EMail Key_Desktop "
    "Key_PlayPause Key_Stop Key_PreviousTrack Key_NextTrack Key_VolumePlus Key_VolumeMinus "
    "Key_Mute Key_WWWHome Key_WWWSearch Key_WWWBack Key_WWWForward Key_WWWStop Key_WWWRefresh "
    "Key_WWWFavorites";
// Among the engineer names are ten Y offset fields, edt_YOffset1 to edt_YOffset10.
constexpr std::string_view kEngineerNames =
    "edt_VendorID edt_ProductID edt_VendorID_Rd edt_ProductID_Rd cb_SensorOri cb_Smooth "
    "rb_FireFnOn rb_FireFnOff Btn_Default Btn_ImportGunMacro edt_YOffset1 edt_YOffset2 "
    "edt_YOffset3 edt_YOffset4 edt_YOffset5 edt_YOffset6 edt_YOffset7 edt_YOffset8 "
    "edt_YOffset9 edt_YOffset10";
// Three shared controls come first, then the same nine controls for each of the levels 1 to 7.
constexpr std::string_view kDpiNames =
    "cb_CPIStep cbb_DPICount cb_CurrentCPI lbl_DPI1 lbl_DPI1Value lbl_DPI1Col slider_DPI1 "
    "Img_DPI1 cb_CPI1 edt_CPI1R edt_CPI1G edt_CPI1B lbl_DPI2 lbl_DPI2Value lbl_DPI2Col "
    "slider_DPI2 Img_DPI2 cb_CPI2 edt_CPI2R edt_CPI2G edt_CPI2B lbl_DPI3 lbl_DPI3Value "
    "lbl_DPI3Col slider_DPI3 Img_DPI3 cb_CPI3 edt_CPI3R edt_CPI3G edt_CPI3B lbl_DPI4 "
    "lbl_DPI4Value lbl_DPI4Col slider_DPI4 Img_DPI4 cb_CPI4 edt_CPI4R edt_CPI4G edt_CPI4B "
    "lbl_DPI5 lbl_DPI5Value lbl_DPI5Col slider_DPI5 Img_DPI5 cb_CPI5 edt_CPI5R edt_CPI5G "
    "edt_CPI5B lbl_DPI6 lbl_DPI6Value lbl_DPI6Col slider_DPI6 Img_DPI6 cb_CPI6 edt_CPI6R "
    "edt_CPI6G edt_CPI6B lbl_DPI7 lbl_DPI7Value lbl_DPI7Col slider_DPI7 Img_DPI7 cb_CPI7 "
    "edt_CPI7R edt_CPI7G edt_CPI7B";
// The list ends with ten LED-count and eight step indicators, each an Img and lbl pair.
constexpr std::string_view kLightingNames =
    "rb_MCULED rb_RBLED rb_SyncLED rb_BreLED rb_LEDOn Img_LEDOn rb_LEDOff Img_LEDOff "
    "rb_B4CPIOn Img_B4CPIOn rb_B4CPIOff Img_B4CPIOff rb_LCPIOn Img_LEDSwitchOn rb_LCPIOff "
    "Img_LEDSwitchOff rb_MCULED3Control Img_LED3Control rb_MCULED6Control Img_LED6Control "
    "cb_MCULEDCurrentMode cb_RBLEDCurrentMode edt_MCULEDNum edt_MCULEDCrtStep "
    "slider_Breath_Speed Img_MCULEDMode1 Img_RBLEDMode1 cb_Mode1 Img_MCULEDMode2 "
    "Img_RBLEDMode2 cb_Mode2 Img_MCULEDMode3 Img_RBLEDMode3 cb_Mode3 Img_MCULEDMode4 "
    "Img_RBLEDMode4 cb_Mode4 Img_MCULEDMode5 Img_RBLEDMode5 cb_Mode5 Img_MCULEDMode6 "
    "Img_RBLEDMode6 cb_Mode6 Img_MCULEDMode7 Img_RBLEDMode7 cb_Mode7 Img_MCULEDNum_1 "
    "lbl_MCULEDNum_1 Img_MCULEDNum_2 lbl_MCULEDNum_2 Img_MCULEDNum_3 lbl_MCULEDNum_3 "
    "Img_MCULEDNum_4 lbl_MCULEDNum_4 Img_MCULEDNum_5 lbl_MCULEDNum_5 Img_MCULEDNum_6 "
    "lbl_MCULEDNum_6 Img_MCULEDNum_7 lbl_MCULEDNum_7 Img_MCULEDNum_8 lbl_MCULEDNum_8 "
    "Img_MCULEDNum_9 lbl_MCULEDNum_9 Img_MCULEDNum_10 lbl_MCULEDNum_10 Img_MCULEDStep_1 "
    "lbl_MCULEDStep_1 Img_MCULEDStep_2 lbl_MCULEDStep_2 Img_MCULEDStep_3 lbl_MCULEDStep_3 "
    "Img_MCULEDStep_4 lbl_MCULEDStep_4 Img_MCULEDStep_5 lbl_MCULEDStep_5 Img_MCULEDStep_6 "
    "lbl_MCULEDStep_6 Img_MCULEDStep_7 lbl_MCULEDStep_7 Img_MCULEDStep_8 lbl_MCULEDStep_8";
// The fire key model names seven controls.
constexpr std::string_view kFireKeyNames =
    "Edt_Repeat1 Edt_DelayTime1 edt_FireTime Img_FireContinue lbl_FireContinue "
    "cb_IsFireContinue cb_FireCount";

// Splits on single spaces. Two spaces in a row would give an empty name, and a trailing space ends
// the loop without one. find returns npos after the last word, and min clamps that to the size so
// substr takes the rest.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The names a model gives its controls, in its own order.
template <typename Model>
std::vector<std::string> NamesOf(const Model& model) {
  // A model whose view ForEachControl can walk reports the names its walk visits, and any other
  // model must supply a static ControlNames list. The requires-expression chooses the branch at
  // compile time, so the branch not taken need not compile for that model.
  if constexpr (requires { ForEachControl(model.view(), ControlVisitor{}); }) {
    std::vector<std::string> names;
    // The control state is ignored because only the names and their order matter here.
    ForEachControl(model.view(), [&names](std::string_view name, const ControlState&) {
      names.emplace_back(name);
    });
    return names;
  } else {
    return Model::ControlNames();
  }
}

// Walks a view state directly, so a default-constructed view can be checked without a model or a
// rig.
template <typename View>
std::vector<std::string> NamesOfView(const View& view) {
  std::vector<std::string> names;
  ForEachControl(
      view, [&names](std::string_view name, const ControlState&) { names.emplace_back(name); });
  return names;
}

// Sorting lets two lists be compared as multisets, whatever order each model uses, and puts
// duplicates next to each other for adjacent_find.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(EditorModels, EveryControlNameIsNamedOnceAndAsBefore) {
  AppRig rig;
  rig.Start();
  const EditorModels& models = *rig.state.models;
  const struct {
    const char* model;
    std::vector<std::string> names;
    std::string_view expected;
  } cases[] = {
      {"buttons", NamesOf(models.buttons), kButtonNames},
      {"menu", NamesOf(models.menu), kMenuNames},
      {"engineer", NamesOf(models.engineer), kEngineerNames},
      {"dpi", NamesOf(models.dpi), kDpiNames},
      {"lighting", NamesOf(models.lighting), kLightingNames},
      {"fire key", NamesOf(models.fire_key), kFireKeyNames},
  };
  std::vector<std::string> all;
  for (const auto& c : cases) {
    // A missing, extra, misspelt or repeated name in one model makes the sorted lists differ. The
    // names then join the pool for the check across models.
    EXPECT_EQ(Sorted(c.names), Sorted(Split(c.expected))) << c.model;
    all.insert(all.end(), c.names.begin(), c.names.end());
  }
  all = Sorted(all);
  const auto twice = std::adjacent_find(all.begin(), all.end());
  // gtest evaluates the streamed message only when the expectation fails, and then twice points at
  // a real element, so *twice is never read at end().
  EXPECT_EQ(twice, all.end()) << *twice << " is named twice";
}

// Besides uniqueness, requires that walking EditorModels as a whole visits exactly the six models'
// names together, and that Control finds a name in whichever model owns it.
TEST(EditorModels, EveryControlNameHasExactlyOneModel) {
  AppRig rig;
  rig.Start();  // built-in image 1 in the editors
  const EditorModels& models = *rig.state.models;
  std::vector<std::string> all;
  for (const auto& names :
       {NamesOf(models.buttons), NamesOf(models.menu), NamesOf(models.engineer),
        NamesOf(models.dpi), NamesOf(models.lighting), NamesOf(models.fire_key)}) {
    all.insert(all.end(), names.begin(), names.end());
  }
  std::sort(all.begin(), all.end());
  // The message is evaluated only on failure, when adjacent_find has found a real pair.
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end())
      << *std::adjacent_find(all.begin(), all.end());
  std::vector<std::string> walked;
  ForEachControl(
      models, [&walked](std::string_view name, const ControlState&) { walked.emplace_back(name); });
  // The same multiset means the aggregate walk skips no model and walks none twice.
  EXPECT_EQ(Sorted(walked), all);
  // One lookup lands in the DPI model and one in the buttons model, both showing image 1's values.
  EXPECT_EQ(models.Control("cb_CPIStep").text, "7");
  EXPECT_EQ(models.Control("Key1").text, "Left Click");
}

// Every view state names each of its controls once, and no two views of the window share a name:
// the window finds a widget by its name, so a name given twice shows one widget two states.
TEST(EditorModels, EveryViewStateNamesEachControlOnce) {
  // Default-constructed states are enough because only names are walked. The list adds the
  // pointer, macro page and four fire views to the six model views.
  const struct {
    const char* view;
    std::vector<std::string> names;
  } views[] = {
      {"buttons", NamesOfView(ButtonViewState{})},
      {"menu", NamesOfView(MenuViewState{})},
      {"engineer", NamesOfView(EngineerViewState{})},
      {"dpi", NamesOfView(DpiViewState{})},
      {"lighting", NamesOfView(LightingViewState{})},
      {"fire key", NamesOfView(FireKeyViewState{})},
      {"pointer", NamesOfView(PointerViewState{})},
      {"macro page", NamesOfView(MacroPageViewState{})},
      {"gun list", NamesOfView(GunListViewState{})},
      {"fire page", NamesOfView(FirePageViewState{})},
      {"fire editor", NamesOfView(FireEditorViewState{})},
  };
  std::vector<std::string> all;
  for (const auto& v : views) {
    // A view whose walk visits nothing would have no names in the duplicate check, so an empty
    // walk fails here.
    EXPECT_FALSE(v.names.empty()) << v.view;
    all.insert(all.end(), v.names.begin(), v.names.end());
  }
  all = Sorted(all);
  const auto twice = std::adjacent_find(all.begin(), all.end());
  EXPECT_EQ(twice, all.end()) << *twice << " is named twice";
  // A few names of each fire view, as the window names its widgets.
  for (const char* name : {"Edt_FireY3Offset", "Img_FireRKFS1", "cs_FireColor3", "rb_Fire7",
                           "Img_GunMode5", "LB_FireMacro", "rb_FireReleaseContinue"}) {
    // binary_search relies on all having been sorted above.
    EXPECT_TRUE(std::binary_search(all.begin(), all.end(), name)) << name;
  }
}

// A caption the combination dialog gave a button names that combination only: once a flow gives the
// button another code (a library macro, the fire page's gun key), the button shows the new code's
// caption at once.
TEST(EditorModels, ACodeAFlowGivesAButtonShowsItsOwnCaption) {
  const struct {
    const char* flow;
    std::function<void(AppRig&)> give;
  } cases[] = {
      {"library macro",
       [](AppRig& app) {
         // Gives the selected button the first library macro. The refusal check confirms that the
         // assignment took place.
         const MacroAssignment assigned =
             AssignLibraryMacro(app.state, app.state.models->buttons.selection(), 0);
         EXPECT_EQ(assigned.refusal, MacroRefusal::kNone);
       }},
      {"gun key",
       [](AppRig& app) {
         FirePageFlows fire(app.state, app.flows, app.ui);
         fire.Open();
         // Confirm's argument is the button, so button 5, the one selected below, gets the gun
         // key's code.
         fire.Confirm(5);
       }},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh rig, so every flow starts from the same combination caption.
    AppRig app;
    // The macro is made before Start so the started session finds it in its library.
    app.MakeFirstLibraryMacro("DA", {"00", "3 FB05"});
    app.Start();
    ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
    ButtonModel& buttons = app.state.models->buttons;
    // Key mode 2 is the mode in which the fire page stores a code. key[4] is button 5's control
    // because the view indexes from 0.
    buttons.SetKeyMode(2);
    ASSERT_TRUE(buttons.SelectButton(ButtonView::kMainPage, 5));
    buttons.ApplyCombination({"My combination", "020114"});
    ASSERT_EQ(buttons.view().key[4].text, "My combination");
    c.give(app);
    const std::string code = app.state.editors.buttons.code(2, 5);
    // The flow must have replaced the combination's code, or the caption check below would prove
    // nothing.
    ASSERT_NE(code, "020114") << c.flow;
    // The caption now comes from the new code, not from the name the combination dialog gave.
    EXPECT_EQ(buttons.view().key[4].text, app.state.CaptionOf(code)) << c.flow;
  }
}

// A model whose view reads another model follows that model's changes by itself: what it shows is
// new without the window asking every model to publish again.
TEST(EditorModels, AChangeReachesEveryModelThatShowsIt) {
  const struct {
    const char* change;
    std::function<void(EditorModels&)> act;
    std::function<bool(const EditorModels&)> shown;
  } cases[] = {
      {"the engineer unlock makes the LED kind radios usable",
       [](EditorModels& models) { models.engineer.Img_Logo4DblClick(); },
       [](const EditorModels& models) { return models.lighting.view().kind[1].enabled; }},
      {"the two-colour LED has no DPI colour swatches",
       [](EditorModels& models) {
         models.engineer.Img_Logo4DblClick();
         models.lighting.ChooseKind(LightingFamily::kTwoColour);
       },
       [](const EditorModels& models) { return !models.dpi.view().levels[0].swatch.shown; }},
      {"a button of the gaming key mode selected gives the menu its fire-macro row",
       [](EditorModels& models) {
         models.buttons.SetKeyMode(2);
         models.buttons.SelectButton(ButtonView::kMainPage, 3);
       },
       [](const EditorModels& models) {
         // The menu's Pnl_Main value reads the button selection and key mode, and switches to
         // kFullHeight.
         return FindControl(models.menu.view(), "Pnl_Main")->value == FunctionMenu::kFullHeight;
       }},
  };
  for (const auto& c : cases) {
    // gd_enable is set for every case. The rig starts on image 1 with the flowing kind, which the
    // precondition below asserts.
    Settings settings;
    settings.gd_enable = true;
    ModelRig rig(BuiltinImage(1), settings);
    ASSERT_EQ(rig.state.editors.lighting.kind(), LightingFamily::kFlowing);
    // Checked false first, so a pass shows the change had an effect and not a default that already
    // held.
    ASSERT_FALSE(c.shown(rig.models())) << c.change;
    // No call asks any model to publish after act: the models that show the change must update
    // themselves.
    c.act(rig.models());
    EXPECT_TRUE(c.shown(rig.models())) << c.change;
  }
}

}  // namespace
}  // namespace zelt
