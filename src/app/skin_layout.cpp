/*
 * Turns one skin's INI section, [org<number>], into a SkinLayout of control placements, text
 * styles and named colours. A fixed table of control families drives the work: each row names a
 * rule, a key prefix and the controls it governs, and the rule decides which keys are read and how
 * they map onto those controls. SkinFile supplies whole numbers and RGB colours from its section.
 * RunSkinPass builds a SkinPass that reads a few global sizes, applies every family in table
 * order, then appends the web and engineer buttons from the settings. A key that is absent or not
 * a valid number leaves the matching optional field of a placement or style empty.
 */
#include "app/skin_layout.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "config/dpi_values.h"

namespace zelt {
namespace {

// How a family's keys act on its controls.
enum class Rule {
  kTextStyle,   // Size_<key>, Color_<key>_R/G/B: font size and colour of every control
  kFieldStyle,  // Size_<key>, Color_<key>_Font_R/G/B: the same for fields with their own colours
  kButtonPair,  // <key>_Enable/_X/_Y: pictures Img_<c>_1..4 and labels Btn_<c>_1..4
  kPageButton,  // the same with the labels inset by Btn_Space_F and Btn_Space_B
  kAt,          // <key>_X/_Y (and _Enable when present): every control there; labels take the
                // size of the first control when it is a picture
  kBox,         // <key>_X/_Y/_W/_H: position and, where given, width and height of every control
  kRows,        // <key>_X/_Y/_H: the controls one below the other, H apart (radio rows)
  kKeyLabel,    // <key>_Enable/_X/_Y and Key_Width: label <c> and picture Img_<c>
  kComboKey,    // <key>_Enable/_X/_Y, ComboKey_D/_H, Combox_Width: picture and offset label
  kLabel,       // <key>_X/_Y/_Width/_Size/_R/_G/_B: the label named <key>; the controls listed
                // take its size and colour only
  kLabelGroup,  // shared <key>_Size/_R/_G/_B; each control its own <c>_X/_Y/_Width
  kMarkRow,     // <key>_X/_Y/_D: pictures Img_<key>_1..n in a row, numbered labels below them
  kColour,      // <key>_R/G/B kept for the views that draw with it
};

// One row of kFamilies. `key` is the prefix the rule joins suffixes to; `controls` is split by
// ExpandPageCopies, except for kMarkRow, where it holds a count.
struct Family {
  Rule rule;
  std::string_view key;
  // Comma-separated control names; "#" stands for the page copies 1..4. For kMarkRow, the
  // number of marks.
  std::string_view controls;
};

// Every name here ends in "#", so each expands into one label per page copy, for example
// Btn_Confirm_1, Btn_Confirm_2 and so on.
constexpr std::string_view kCommandLabels =
    "Btn_Confirm_#,Btn_Apply_#,Btn_Read_#,Btn_Confirm1_#,Btn_Confirm2_#,Btn_Confirm3_#,Btn_Save_#,"
    "Btn_Load_#";
constexpr std::string_view kPageLabels =
    "Btn_Main_#,Btn_Second_#,Btn_Adv_#,Btn_Breath_#,Btn_Macro_#,Btn_Lang1_#,Btn_Lang2_#,"
    "Btn_Lang3_#";

// The families in the order the pass reads them.
constexpr Family kFamilies[] = {
    {Rule::kTextStyle, "A", kCommandLabels},
    {Rule::kButtonPair, "Btn_A1", "Confirm"},
    {Rule::kButtonPair, "Btn_A2", "Apply"},
    {Rule::kButtonPair, "Btn_A3", "Confirm1"},
    {Rule::kButtonPair, "Btn_A4", "Exit"},
    {Rule::kButtonPair, "Btn_A5", "Confirm2"},
    {Rule::kButtonPair, "Btn_A6", "Confirm3"},
    {Rule::kButtonPair, "Btn_A7", "Mini"},
    {Rule::kButtonPair, "Btn_A8", "Read"},
    {Rule::kTextStyle, "B", kPageLabels},
    {Rule::kPageButton, "Btn_B1", "Main"},
    {Rule::kPageButton, "Btn_B2", "Second"},
    {Rule::kPageButton, "Btn_B4", "Adv"},
    {Rule::kPageButton, "Btn_B5", "Breath"},
    {Rule::kPageButton, "Btn_B6", "Save"},
    {Rule::kPageButton, "Btn_B7", "Load"},
    {Rule::kPageButton, "Btn_B8", "Lang1"},
    {Rule::kPageButton, "Btn_B9", "Lang2"},
    {Rule::kPageButton, "Btn_B10", "Lang3"},
    {Rule::kPageButton, "Btn_B11", "Macro"},
    {Rule::kTextStyle, "C",
     "Key1,Key2,Key3,Key4,Key5,Key6,Key7,Key8,Key9,IB_ComboKey1,"
     "IB_ComboKey2,IB_ComboKey3"},
    {Rule::kAt, "P1", "Img_P1"},
    {Rule::kAt, "P2", "Img_P2"},
    {Rule::kAt, "P3", "Img_P3"},
    {Rule::kAt, "P4", "Img_P4"},
    {Rule::kAt, "P5", "Img_P5"},
    {Rule::kKeyLabel, "Key1", "Key1"},
    {Rule::kKeyLabel, "Key2", "Key2"},
    {Rule::kKeyLabel, "Key3", "Key3"},
    {Rule::kKeyLabel, "Key4", "Key4"},
    {Rule::kKeyLabel, "Key5", "Key5"},
    {Rule::kKeyLabel, "Key6", "Key6"},
    {Rule::kKeyLabel, "Key7", "Key7"},
    {Rule::kKeyLabel, "Key8", "Key8"},
    {Rule::kKeyLabel, "Key9", "Key9"},
    {Rule::kComboKey, "ComboKey1", "1"},
    {Rule::kComboKey, "ComboKey2", "2"},
    {Rule::kComboKey, "ComboKey3", "3"},
    {Rule::kColour, "Color_G", ""},
    {Rule::kColour, "Color_G_Back", ""},
    {Rule::kColour, "Color_G_Border", ""},
    {Rule::kColour, "Color_G_SF", ""},
    {Rule::kColour, "Color_G_SP", ""},
    {Rule::kColour, "Color_MACRO", ""},
    {Rule::kColour, "Color_F_LBack", ""},
    {Rule::kTextStyle, "D",
     "lbl_DPI1Value,lbl_DPI2Value,lbl_DPI3Value,lbl_DPI4Value,lbl_DPI5Value,lbl_DPI6Value,"
     "lbl_DPI7Value,lbl_AIMKey,lbl_AIMKeyValue,cbb_DPICount,Edt_Repeat1,Edt_DelayTime1"},
    {Rule::kColour, "Color_D_Selected", ""},
    {Rule::kColour, "Color_D_notSelected", ""},
    {Rule::kColour, "Color_D_Back", ""},
    {Rule::kColour, "Color_D_Border", ""},
    {Rule::kAt, "FKCnt", "Edt_Repeat1"},
    {Rule::kAt, "IsFireContinue", "Img_FireContinue,lbl_FireContinue"},
    {Rule::kAt, "FKDelay", "Edt_DelayTime1"},
    {Rule::kAt, "IsControl", "Img_IsControl,lbl_IsControl"},
    {Rule::kAt, "Spd", "slider_Spd"},
    {Rule::kAt, "DbSpd", "slider_DbSpd"},
    {Rule::kAt, "IsScreen", "Img_IsScreen,lbl_IsScreen"},
    {Rule::kAt, "ScrSpd", "slider_SrcSpd"},
    {Rule::kAt, "DPI1", "lbl_DPI1"},
    {Rule::kAt, "DPI1_Color", "Img_DPI1Col,lbl_DPI1Col"},
    {Rule::kAt, "DPI1_Check", "Img_DPI1"},
    {Rule::kAt, "DPI1_Value", "lbl_DPI1Value"},
    {Rule::kAt, "DPI1_Steps", "slider_DPI1"},
    {Rule::kAt, "DPI2", "lbl_DPI2"},
    {Rule::kAt, "DPI2_Color", "Img_DPI2Col,lbl_DPI2Col"},
    {Rule::kAt, "DPI2_Check", "Img_DPI2"},
    {Rule::kAt, "DPI2_Value", "lbl_DPI2Value"},
    {Rule::kAt, "DPI2_Steps", "slider_DPI2"},
    {Rule::kAt, "DPI3", "lbl_DPI3"},
    {Rule::kAt, "DPI3_Color", "Img_DPI3Col,lbl_DPI3Col"},
    {Rule::kAt, "DPI3_Check", "Img_DPI3"},
    {Rule::kAt, "DPI3_Value", "lbl_DPI3Value"},
    {Rule::kAt, "DPI3_Steps", "slider_DPI3"},
    {Rule::kAt, "DPI4", "lbl_DPI4"},
    {Rule::kAt, "DPI4_Color", "Img_DPI4Col,lbl_DPI4Col"},
    {Rule::kAt, "DPI4_Check", "Img_DPI4"},
    {Rule::kAt, "DPI4_Value", "lbl_DPI4Value"},
    {Rule::kAt, "DPI4_Steps", "slider_DPI4"},
    {Rule::kAt, "DPI5", "lbl_DPI5"},
    {Rule::kAt, "DPI5_Color", "Img_DPI5Col,lbl_DPI5Col"},
    {Rule::kAt, "DPI5_Check", "Img_DPI5"},
    {Rule::kAt, "DPI5_Value", "lbl_DPI5Value"},
    {Rule::kAt, "DPI5_Steps", "slider_DPI5"},
    {Rule::kAt, "DPI6", "lbl_DPI6"},
    {Rule::kAt, "DPI6_Color", "Img_DPI6Col,lbl_DPI6Col"},
    {Rule::kAt, "DPI6_Check", "Img_DPI6"},
    {Rule::kAt, "DPI6_Value", "lbl_DPI6Value"},
    {Rule::kAt, "DPI6_Steps", "slider_DPI6"},
    {Rule::kAt, "DPI7", "lbl_DPI7"},
    {Rule::kAt, "DPI7_Color", "Img_DPI7Col,lbl_DPI7Col"},
    {Rule::kAt, "DPI7_Check", "Img_DPI7"},
    {Rule::kAt, "DPI7_Value", "lbl_DPI7Value"},
    {Rule::kAt, "DPI7_Steps", "slider_DPI7"},
    {Rule::kAt, "DPI_Count", "cbb_DPICount"},
    {Rule::kAt, "AIMKey", "lbl_AIMKey"},
    {Rule::kAt, "AIMKey_Value", "lbl_AIMKeyValue"},
    {Rule::kAt, "AIMKey_Steps", "slider_AIMKey"},
    {Rule::kColour, "Color_BG_Slider", ""},
    {Rule::kTextStyle, "E",
     "lbl_MCULEDNum_1,lbl_MCULEDNum_2,lbl_MCULEDNum_3,lbl_MCULEDNum_4,lbl_MCULEDNum_5,"
     "lbl_MCULEDNum_6,lbl_MCULEDNum_7,lbl_MCULEDNum_8,lbl_MCULEDNum_9,lbl_MCULEDNum_10,"
     "lbl_MCULEDStep_1,lbl_MCULEDStep_2,lbl_MCULEDStep_3,lbl_MCULEDStep_4,lbl_MCULEDStep_5,"
     "lbl_MCULEDStep_6,lbl_MCULEDStep_7,lbl_MCULEDStep_8"},
    {Rule::kAt, "LEDOn", "Img_LEDOn"},
    {Rule::kAt, "LEDOff", "Img_LEDOff"},
    {Rule::kAt, "B4CPIOn", "Img_B4CPIOn"},
    {Rule::kAt, "B4CPIOff", "Img_B4CPIOff"},
    {Rule::kAt, "LEDSwitchOn", "Img_LEDSwitchOn"},
    {Rule::kAt, "LEDSwitchOff", "Img_LEDSwitchOff"},
    {Rule::kAt, "SaveKeyMode", "Img_SaveKeyMode"},
    {Rule::kAt, "NoSaveKeyMode", "Img_NoSaveKeyMode"},
    {Rule::kAt, "LED3Control", "Img_LED3Control"},
    {Rule::kAt, "LED6Control", "Img_LED6Control"},
    {Rule::kAt, "MCULEDMode1", "Img_MCULEDMode1"},
    {Rule::kAt, "MCULEDMode2", "Img_MCULEDMode2"},
    {Rule::kAt, "MCULEDMode3", "Img_MCULEDMode3"},
    {Rule::kAt, "MCULEDMode4", "Img_MCULEDMode4"},
    {Rule::kAt, "MCULEDMode5", "Img_MCULEDMode5"},
    {Rule::kAt, "MCULEDMode6", "Img_MCULEDMode6"},
    {Rule::kAt, "MCULEDMode7", "Img_MCULEDMode7"},
    {Rule::kMarkRow, "MCULEDNum", "10"},
    {Rule::kMarkRow, "MCULEDStep", "8"},
    {Rule::kAt, "Breath_Speed", "slider_Breath_Speed"},
    {Rule::kAt, "RBLEDMode1", "Img_RBLEDMode1"},
    {Rule::kAt, "RBLEDMode2", "Img_RBLEDMode2"},
    {Rule::kAt, "RBLEDMode3", "Img_RBLEDMode3"},
    {Rule::kAt, "RBLEDMode4", "Img_RBLEDMode4"},
    {Rule::kAt, "RBLEDMode5", "Img_RBLEDMode5"},
    {Rule::kAt, "RBLEDMode6", "Img_RBLEDMode6"},
    {Rule::kAt, "RBLEDMode7", "Img_RBLEDMode7"},
    {Rule::kTextStyle, "F",
     "LB_PCMacroName,LB_macro,Btn_New,Btn_Start,Btn_Delete,Edt_Delay,Edt_Circle_Times,CB_Insert,"
     "Edt_InsertDelay,edt_XAxisValue,edt_YAxisValue,Btn_InsertStart,Btn_OK,Btn_Cancel,"
     "lbl_InsertDelay,lbl_InsertMs,lbl_InsertRecDelay,lbl_InsertDelayTime,lbl_InsertNoDelay,"
     "lbl_XAxisValue,lbl_YAxisValue,Btn_NewMacro,Btn_NewName,Btn_DelPCMacro,Btn_ImportOne,"
     "Btn_Import,Btn_ExportOne,Btn_Export,Btn_Del,Btn_Insert,Btn_Edit,LB_FireMacroName,"
     "LB_FireMacro,edt_FireRawData,Btn_FireStart,rb_FireRecDelay,rb_FireDelayTime,rb_FireNoDelay,"
     "Edt_FireDelay,lbl_FireDelayUnit,rb_FireReleaseStop,rb_FireReleaseContinue,CB_InsertFire,"
     "lbl_FireInsertValue,edt_FireInsertDelay,edt_FireRepeat,edt_FireXAxisValue,"
     "edt_FireYAxisValue,Btn_FireOK,Btn_FireCancel"},
    {Rule::kColour, "Color_F", ""},
    {Rule::kColour, "Color_F_LBorder", ""},
    {Rule::kBox, "PCMacroName", "LB_PCMacroName"},
    {Rule::kBox, "MacroContent", "LB_macro"},
    {Rule::kAt, "BtnNew", "Img_New,Btn_New"},
    {Rule::kAt, "BtnStart", "Img_Start,Btn_Start"},
    {Rule::kAt, "BtnDelete", "Img_Delete,Btn_Delete"},
    {Rule::kAt, "DelayTime", "Gb_Delay"},
    {Rule::kRows, "RecDelay", "IB_RecDelay,IB_DelayTime,IB_NoDelay"},
    {Rule::kAt, "DelayEdit", "Edt_Delay"},
    {Rule::kAt, "CircleEdit", "Edt_Circle_Times"},
    {Rule::kAt, "ReleaseStop", "IB_ReleaseStop"},
    {Rule::kAt, "ReleaseContinue", "IB_ReleaseContiue"},
    {Rule::kAt, "CircleTimes", "IB_CircleTimes"},
    {Rule::kAt, "CircleAll", "IB_CircleAll"},
    {Rule::kAt, "Insert", "Gb_Insert"},
    {Rule::kAt, "InsertList", "CB_Insert"},
    {Rule::kRows, "InsertRecDelay", "IB_InsertRecDelay,IB_InsertDelayTime,IB_InsertNoDelay"},
    {Rule::kAt, "InsertDelayEdit", "Edt_InsertDelay"},
    {Rule::kAt, "InsertAxisEdit", "edt_XAxisValue,edt_YAxisValue"},
    {Rule::kAt, "InsertBtnStart", "Img_InsertStart,Btn_InsertStart"},
    {Rule::kAt, "InsertBtnOK", "Img_OK,Btn_OK"},
    {Rule::kAt, "InsertBtnCancel", "Img_Cancel,Btn_Cancel"},
    {Rule::kColour, "Color_F_Font", ""},
    {Rule::kColour, "Color_F_Back", ""},
    {Rule::kFieldStyle, "J",
     "Edt_FireCnt1,Edt_FireCnt2,Edt_FireCnt3,Edt_FireX1,Edt_FireX2,Edt_FireX3,Edt_FireY1,"
     "Edt_FireY2,Edt_FireY3,Edt_FireY1Offset,Edt_FireY2Offset,Edt_FireY3Offset,Edt_FireTime1,"
     "Edt_FireTime2,Edt_FireTime3"},
    {Rule::kColour, "Color_J_Back", ""},
    {Rule::kColour, "Color_J_Border", ""},
    {Rule::kAt, "Fire1", "Img_Fire1,Btn_Fire1"},
    {Rule::kAt, "Fire2", "Img_Fire2,Btn_Fire2"},
    {Rule::kAt, "Fire3", "Img_Fire3,Btn_Fire3"},
    {Rule::kAt, "Fire4", "Img_Fire4,Btn_Fire4"},
    {Rule::kAt, "Fire5", "Img_Fire5,Btn_Fire5"},
    {Rule::kAt, "Fire6", "Img_Fire6,Btn_Fire6"},
    {Rule::kAt, "Fire7", "Img_Fire7,Btn_Fire7"},
    {Rule::kAt, "GunMode1", "Img_GunMode1"},
    {Rule::kAt, "GunMode2", "Img_GunMode2"},
    {Rule::kAt, "GunMode3", "Img_GunMode3"},
    {Rule::kAt, "GunMode4", "Img_GunMode4"},
    {Rule::kAt, "GunMode5", "Img_GunMode5"},
    {Rule::kAt, "RKFS1", "Img_FireRKFS1,lbl_FireRKFS1"},
    {Rule::kAt, "RKFS2", "Img_FireRKFS2,lbl_FireRKFS2"},
    {Rule::kAt, "RKFS3", "Img_FireRKFS3,lbl_FireRKFS3"},
    {Rule::kAt, "FireCnt1", "Edt_FireCnt1"},
    {Rule::kAt, "FireCnt2", "Edt_FireCnt2"},
    {Rule::kAt, "FireCnt3", "Edt_FireCnt3"},
    {Rule::kAt, "FireX1", "Edt_FireX1"},
    {Rule::kAt, "FireX2", "Edt_FireX2"},
    {Rule::kAt, "FireX3", "Edt_FireX3"},
    {Rule::kAt, "FireY1", "Edt_FireY1"},
    {Rule::kAt, "FireY2", "Edt_FireY2"},
    {Rule::kAt, "FireY3", "Edt_FireY3"},
    {Rule::kAt, "FireY1_Offset", "Edt_FireY1Offset"},
    {Rule::kAt, "FireY2_Offset", "Edt_FireY2Offset"},
    {Rule::kAt, "FireY3_Offset", "Edt_FireY3Offset"},
    {Rule::kAt, "FireTime1", "Edt_FireTime1"},
    {Rule::kAt, "FireTime2", "Edt_FireTime2"},
    {Rule::kAt, "FireTime3", "Edt_FireTime3"},
    {Rule::kAt, "FireColor1", "IB_FireColor1"},
    {Rule::kAt, "FireColor2", "IB_FireColor2"},
    {Rule::kAt, "FireColor3", "IB_FireColor3"},
    {Rule::kAt, "FireConfirm", "Img_FireConfirm,Btn_FireConfirm"},
    {Rule::kAt, "FireCancel", "Img_FireExit,Btn_FireExit"},
    {Rule::kLabel, "Fire_Key_Lable", ""},
    {Rule::kLabel, "Fire_Key_Count_Lable", ""},
    {Rule::kLabel, "Fire_Key_Time_Lable", ""},
    {Rule::kLabel, "Fire_Key_Continue_Lable", ""},
    {Rule::kLabel, "Mouse_Speed_Lable", ""},
    {Rule::kLabel, "Mouse_IsControl_Lable", ""},
    {Rule::kLabel, "Mouse_Double_Click_Lable", ""},
    {Rule::kLabel, "Mouse_Roller_Speed_Lable", ""},
    {Rule::kLabel, "Mouse_Roll_All_Screen_Lable", ""},
    {Rule::kLabel, "DPI_Setting_Lable", ""},
    {Rule::kLabel, "DPI_Value_Lable", ""},
    {Rule::kLabel, "DPI_Note_Lable", ""},
    {Rule::kLabel, "LED_Status_Lable", ""},
    {Rule::kLabel, "LED_On_Lable", ""},
    {Rule::kLabel, "LED_Off_Lable", ""},
    {Rule::kLabel, "LCPI_Status_Lable", ""},
    {Rule::kLabel, "LCPI_On_Lable", ""},
    {Rule::kLabel, "LCPI_Off_Lable", ""},
    {Rule::kLabel, "MCPI_Status_Lable", ""},
    {Rule::kLabel, "MCPI_On_Lable", ""},
    {Rule::kLabel, "MCPI_Off_Lable", ""},
    {Rule::kLabel, "LED_Light_Status_Lable", ""},
    {Rule::kLabel, "LED_Light_All_Lable", ""},
    {Rule::kLabel, "LED_Light_Half_Lable", ""},
    {Rule::kLabel, "LED_Mode_Lable", ""},
    {Rule::kLabel, "LED_Effect_Setting_Lable", ""},
    {Rule::kLabel, "LED_Effect_Slow_Lable", ""},
    {Rule::kLabel, "LED_Effect_Fast_Lable", ""},
    {Rule::kLabel, "Marco_List_Lable", ""},
    {Rule::kLabel, "Marco_Content_Lable", ""},
    {Rule::kLabel, "Marco_Record_Delay_Lable", ""},
    {Rule::kLabel, "Marco_Delay_Setting_Lable", ""},
    {Rule::kLabel, "Marco_No_Delay_Lable", ""},
    {Rule::kLabel, "Marco_MS_Lable", ""},
    {Rule::kLabel, "Marco_Stop_Release_Lable", ""},
    {Rule::kLabel, "Marco_Stop_Over_Lable", ""},
    {Rule::kLabel, "Marco_Circle_Times_Lable", ""},
    {Rule::kLabel, "Marco_Circle_ALL_Lable", ""},
    {Rule::kLabel, "Gun_Marco_Stop_Release_Lable", ""},
    // The X step column's title has no keys of its own; it takes the count title's look.
    {Rule::kLabel, "Gun_Marco_Fire_Count_Lable", "lbl_FireXTitle"},
    {Rule::kLabel, "Gun_Marco_Fire_Y_Lable", ""},
    {Rule::kLabel, "Gun_Marco_Y_Offset_Lable", ""},
    {Rule::kLabel, "Gun_Marco_Fire_Delay_Lable", ""},
    {Rule::kLabel, "Gun_Marco_Fire_Color_Lable", ""},
    {Rule::kLabelGroup, "LED_Mode_Option_Lable",
     "LED_Mode_1_Lable,LED_Mode_2_Lable,LED_Mode_3_Lable,LED_Mode_4_Lable,LED_Mode_5_Lable,"
     "LED_Mode_6_Lable,LED_Mode_7_Lable"},
    {Rule::kLabelGroup, "LED_Step_Option_Lable",
     "LED_Step_1_Lable,LED_Step_2_Lable,LED_Step_3_Lable,LED_Step_4_Lable,LED_Step_5_Lable,"
     "LED_Step_6_Lable,LED_Step_7_Lable,LED_Step_8_Lable"},
    {Rule::kLabelGroup, "DPI_Lable",
     "lbl_DPI1,lbl_DPI2,lbl_DPI3,lbl_DPI4,lbl_DPI5,lbl_DPI6,lbl_DPI7"},
};

// The controls of a family of kFamilies, the page copies expanded; built once.
const std::vector<std::string>& ControlsOf(const Family& family) {
  // Built on the first call, with one expanded list per table row at the same index, so the table
  // is split only once however many passes run. C++ makes this initialisation of a function-local
  // static thread-safe.
  static const auto lists = [] {
    std::vector<std::vector<std::string>> all;
    for (const Family& each : kFamilies) all.push_back(ExpandPageCopies(each.controls));
    return all;
  }();
  // The index is the row's offset in kFamilies, so `family` must be an element of kFamilies
  // itself; a copy of a row would give a meaningless index.
  return lists[static_cast<std::size_t>(&family - kFamilies)];
}

// A key name joined from two parts. The names a pass builds fit in place, so its thousands of
// lookups allocate nothing.
class Key {
 public:
  // Joins the two parts into the 64-character buffer when they fit, and otherwise into a heap
  // string. For example, "Fire_Key_Count_Lable" (20) plus "_Width" (6) gives 26 characters, which
  // stay in place.
  Key(std::string_view prefix, std::string_view suffix) : size_(prefix.size() + suffix.size()) {
    // A name of exactly 64 characters still fits in place; only longer ones reach `long_`.
    if (size_ > in_place_.size()) {
      long_.append(prefix).append(suffix);
      return;
    }
    std::copy(prefix.begin(), prefix.end(), in_place_.begin());
    std::copy(suffix.begin(), suffix.end(), in_place_.begin() + prefix.size());
  }
  // The view points into this Key's own storage, so it is valid only while the Key lives. Passing
  // a temporary Key straight into a call, as the pass does, keeps it alive until the end of the
  // full expression.
  operator std::string_view() const {
    return size_ > in_place_.size() ? std::string_view(long_)
                                    : std::string_view(in_place_.data(), size_);
  }

 private:
  // Left uninitialised; only the first `size_` characters are ever read.
  std::array<char, 64> in_place_;
  std::size_t size_;
  // Stays empty unless the joined name is longer than the buffer.
  std::string long_;
};

// SkinFile::Value rejects numbers outside this range, the range of a signed 16-bit integer, as if
// the key were absent.
constexpr int kSmallestValue = -32768;
constexpr int kLargestValue = 32767;

// Whether a control is a picture is decided by its name prefix alone.
bool IsPicture(std::string_view control) { return control.starts_with("Img_"); }

// Reads the families into a layout.
class SkinPass {
 public:
  // Keeps references only, so the skin, the settings and the size function must outlive the pass.
  // RunSkinPass meets this by using the pass within a single call.
  SkinPass(const SkinFile& skin, const Settings& settings, const PictureSizeOf& picture_size)
      : skin_(skin), settings_(settings), picture_size_(picture_size) {}

  // Run moves `layout_` out, so each pass is meant to be run once.
  SkinLayout Run() {
    // The slider range grows by 100 per DPI level after the first; for example, dpi_count 11 gives
    // 1000.
    layout_.dpi_slider_maximum = (settings_.dpi_count - 1) * 100;
    layout_.dpi_slider_track = DpiSliderX(settings_.dpi_count - 1, settings_.dpi_count);
    // Each global is overwritten only when its key holds a valid number; otherwise the layout's
    // own default stays.
    if (auto height = skin_.Value("MacroNameHeight")) layout_.macro_name_height = *height;
    if (auto width = skin_.Value("Edit_PCMarco_Width")) layout_.macro_panel_width = *width;
    if (auto width = skin_.Value("M_L_W")) layout_.main_menu_width = *width;
    if (auto width = skin_.Value("SP_L_W")) layout_.special_menu_width = *width;
    if (auto width = skin_.Value("O_L_W")) layout_.other_menu_width = *width;
    // Rows are applied in table order, so placements and styles appear in the layout in that
    // order.
    for (const Family& family : kFamilies) Apply(family);
    // The fixed buttons come after every family, so they are the last placements in the layout.
    PlaceFixedButtons();
    return std::move(layout_);
  }

 private:
  void Apply(const Family& family) {
    const std::vector<std::string>& controls = ControlsOf(family);
    switch (family.rule) {
      case Rule::kTextStyle: {
        // Size and colour are read once per family and shared by all its controls. Either may be
        // empty, and it is pushed as empty.
        const auto size = skin_.Value(Key("Size_", family.key));
        const auto colour = skin_.Colour(Key("Color_", family.key));
        for (const auto& control : controls) layout_.styles.push_back({control, size, colour});
        break;
      }
      case Rule::kFieldStyle: {
        const auto size = skin_.Value(Key("Size_", family.key));
        // The nested Key builds, for example, "Color_J_Font", and Colour then appends _R, _G and
        // _B, giving Color_J_Font_R and so on.
        const auto colour = skin_.Colour(Key("Color_", Key(family.key, "_Font")));
        for (const auto& control : controls) layout_.styles.push_back({control, size, colour});
        break;
      }
      case Rule::kButtonPair:
      case Rule::kPageButton:
        // The raw name from the table, such as "Confirm", is passed rather than the expanded list,
        // because ButtonPair builds its own numbered Img_ and Btn_ names.
        ButtonPair(family.key, family.controls, family.rule == Rule::kPageButton);
        break;
      case Rule::kAt: {
        const auto x = skin_.Value(Key(family.key, "_X"));
        const auto y = skin_.Value(Key(family.key, "_Y"));
        const auto enable = skin_.Value(Key(family.key, "_Enable"));
        std::optional<PictureSize> frame;
        // Only when the first control is a picture is its size looked up. For
        // "Img_FireContinue,lbl_FireContinue", the label then takes the picture's width and
        // height, so the two cover the same area.
        if (!controls.empty() && IsPicture(controls.front())) frame = picture_size_(controls[0]);
        for (const auto& control : controls) {
          SkinPlacement placement{control, x, y};
          if (frame && !IsPicture(control)) {
            placement.width = frame->width;
            placement.height = frame->height;
          }
          // Visibility is set only when _Enable is present; any value other than 1 hides the
          // control.
          if (enable) placement.shown = *enable == 1;
          layout_.placements.push_back(std::move(placement));
        }
        break;
      }
      case Rule::kBox: {
        const auto x = skin_.Value(Key(family.key, "_X"));
        const auto y = skin_.Value(Key(family.key, "_Y"));
        const auto width = skin_.Value(Key(family.key, "_W"));
        // Width and height are optional on their own, so a skin may give only a position, and the
        // control keeps its size.
        const auto height = skin_.Value(Key(family.key, "_H"));
        for (const auto& control : controls) {
          layout_.placements.push_back({control, x, y, width, height});
        }
        break;
      }
      case Rule::kRows: {
        const auto x = skin_.Value(Key(family.key, "_X"));
        const auto y = skin_.Value(Key(family.key, "_Y"));
        // With no _H, the spacing is 0 and every row lands on the same top.
        const int spacing = skin_.Value(Key(family.key, "_H")).value_or(0);
        for (std::size_t i = 0; i < controls.size(); ++i) {
          std::optional<int> top;
          // Rows step down by the spacing: with Y 100 and H 25, the three rows sit at 100, 125 and
          // 150. Without _Y, every top stays unset even when X is given.
          if (y) top = *y + static_cast<int>(i) * spacing;
          layout_.placements.push_back({controls[i], x, top});
        }
        break;
      }
      case Rule::kKeyLabel: {
        const auto x = skin_.Value(Key(family.key, "_X"));
        const auto y = skin_.Value(Key(family.key, "_Y"));
        const auto enable = skin_.Value(Key(family.key, "_Enable"));
        // One Key_Width is shared by all nine key families.
        const auto width = skin_.Value("Key_Width");
        std::optional<bool> shown;
        if (enable) shown = *enable == 1;
        const std::string label(family.controls);
        // The picture's height sizes the label so the label covers the picture. The picture's own
        // height is left unset.
        const PictureSize picture = picture_size_("Img_" + label);
        layout_.placements.push_back({"Img_" + label, x, y, width, std::nullopt, shown});
        layout_.placements.push_back({label, x, y, width, picture.height, shown});
        break;
      }
      case Rule::kComboKey: {
        const auto x = skin_.Value(Key(family.key, "_X"));
        const auto y = skin_.Value(Key(family.key, "_Y"));
        const auto enable = skin_.Value(Key(family.key, "_Enable"));
        // Without the offset keys, the label sits exactly on its picture.
        const auto dx = skin_.Value("ComboKey_D").value_or(0);
        const auto dy = skin_.Value("ComboKey_H").value_or(0);
        std::optional<bool> shown;
        if (enable) shown = *enable == 1;
        const std::string number(family.controls);
        layout_.placements.push_back(
            {"Img_ComboKey" + number, x, y, std::nullopt, std::nullopt, shown});
        std::optional<int> label_x, label_y;
        // For example, X 400 and ComboKey_D 30 put the label at 430. A missing X or Y leaves that
        // coordinate of the label unset as well.
        if (x) label_x = *x + dx;
        if (y) label_y = *y + dy;
        layout_.placements.push_back({"IB_ComboKey" + number, label_x, label_y,
                                      skin_.Value("Combox_Width"), std::nullopt, shown});
        break;
      }
      case Rule::kLabel: {
        const std::string label(family.key);
        // The label is named by the family key itself, and its keys hang directly off that name,
        // without a Color_ or Size_ prefix.
        layout_.placements.push_back({label, skin_.Value(Key(label, "_X")),
                                      skin_.Value(Key(label, "_Y")),
                                      skin_.Value(Key(label, "_Width"))});
        const auto size = skin_.Value(Key(label, "_Size"));
        // The colour comes from <label>_R, <label>_G and <label>_B.
        const auto colour = skin_.Colour(label);
        layout_.styles.push_back({label, size, colour});
        // The listed controls get only the style and no placement; this is how lbl_FireXTitle
        // takes the count title's look.
        for (const auto& control : controls) layout_.styles.push_back({control, size, colour});
        break;
      }
      case Rule::kLabelGroup: {
        const auto size = skin_.Value(Key(family.key, "_Size"));
        const auto colour = skin_.Colour(family.key);
        // The group width is the fallback for any member without its own _Width.
        const auto group_width = skin_.Value(Key(family.key, "_Width"));
        for (const auto& control : controls) {
          auto width = skin_.Value(Key(control, "_Width"));
          if (!width) width = group_width;
          // The DPI level names are placed by their level rows; the others by their own keys.
          if (skin_.Value(Key(control, "_X"))) {
            layout_.placements.push_back(
                {control, skin_.Value(Key(control, "_X")), skin_.Value(Key(control, "_Y")), width});
          } else {
            // A member without its own _X still gets its width here; its coordinates stay unset
            // for other code to fill.
            layout_.placements.push_back({control, std::nullopt, std::nullopt, width});
          }
          layout_.styles.push_back({control, size, colour});
        }
        break;
      }
      case Rule::kMarkRow:
        // The table's count text, such as "10", is turned into the number of marks.
        MarkRow(family.key, std::stoi(std::string(family.controls)));
        break;
      case Rule::kColour:
        // A colour is recorded only when all three channels parse. emplace keeps the first entry
        // for a key, and each kColour key appears once in the table.
        if (auto colour = skin_.Colour(family.key)) {
          layout_.colours.emplace(std::string(family.key), *colour);
        }
        break;
    }
  }

  // Pictures Img_<name>_1..4 and labels Btn_<name>_1..4 of one button family.
  void ButtonPair(std::string_view key, std::string_view name, bool inset) {
    // One _Enable, _X and _Y serves every page copy, so all copies of a button sit at the same
    // spot.
    const auto enable = skin_.Value(Key(key, "_Enable"));
    const auto x = skin_.Value(Key(key, "_X"));
    const auto y = skin_.Value(Key(key, "_Y"));
    // Insets apply only to page buttons; command buttons use the picture's full width.
    const int front = inset ? skin_.Value("Btn_Space_F").value_or(0) : 0;
    const int back = inset ? skin_.Value("Btn_Space_B").value_or(0) : 0;
    std::optional<bool> shown;
    if (enable) shown = *enable == 1;
    // Every copy gets a picture followed by its label, so each label follows its own picture in
    // the placements.
    for (int copy = 1; copy <= kPageCopies; ++copy) {
      const std::string suffix = std::string(name) + "_" + std::to_string(copy);
      const PictureSize picture = picture_size_("Img_" + suffix);
      layout_.placements.push_back({"Img_" + suffix, x, y, std::nullopt, std::nullopt, shown});
      std::optional<int> label_x;
      if (x) label_x = *x + front;
      // The label is shrunk by both insets and shifted right by the front one. For example, a
      // 120-wide picture with F 10 and B 8 gives a label at X + 10, 102 wide, as tall as the
      // picture.
      layout_.placements.push_back(
          {"Btn_" + suffix, label_x, y, picture.width - front - back, picture.height, shown});
    }
  }

  // Marks Img_<key>_1..count at X + (i − 1) × (picture width + D), Y, and their number labels
  // lbl_<key>_1..count 24 pixels lower (the lighting model numbers them).
  void MarkRow(std::string_view key, int count) {
    const auto x = skin_.Value(Key(key, "_X"));
    const auto y = skin_.Value(Key(key, "_Y"));
    // Without _D, the marks touch.
    const int gap = skin_.Value(Key(key, "_D")).value_or(0);
    for (int i = 1; i <= count; ++i) {
      const std::string mark = "Img_" + std::string(key) + "_" + std::to_string(i);
      const PictureSize picture = picture_size_(mark);
      std::optional<int> left, label_top;
      // With X 100, a mark width of 20 and D 5, marks 1, 2 and 3 start at 100, 125 and 150. Each
      // step uses the width of the mark being placed.
      if (x) left = *x + (i - 1) * (picture.width + gap);
      // Every number label is 24 pixels below the marks' top, whatever the picture height.
      if (y) label_top = *y + 24;
      layout_.placements.push_back({mark, left, y});
      // Each number label shares its mark's left edge and takes the mark's width, so it sits
      // centred under it when the view centres its text.
      layout_.placements.push_back(
          {"lbl_" + std::string(key) + "_" + std::to_string(i), left, label_top, picture.width});
    }
  }

  // Controls every skin places the same way: the web button from the settings, the engineer
  // page buttons in the corner.
  void PlaceFixedButtons() {
    // These positions ignore the skin entirely. The web button follows Web_X and Web_Y from the
    // settings, and the engineer buttons are fixed at (10, 10) with no size given.
    for (int copy = 1; copy <= kPageCopies; ++copy) {
      const std::string web = "Web_" + std::to_string(copy);
      const PictureSize picture = picture_size_("Img_" + web);
      layout_.placements.push_back({"Img_" + web, settings_.web_x, settings_.web_y});
      // The web label takes its picture's full size, so clicking anywhere on the picture hits it.
      layout_.placements.push_back(
          {"Btn_" + web, settings_.web_x, settings_.web_y, picture.width, picture.height});
      const std::string engineer = "Engineer_" + std::to_string(copy);
      layout_.placements.push_back({"Img_" + engineer, 10, 10});
      layout_.placements.push_back({"Btn_" + engineer, 10, 10});
    }
  }

  // References to the caller's objects; see the constructor.
  const SkinFile& skin_;
  const Settings& settings_;
  const PictureSizeOf& picture_size_;
  // Filled as the families are applied, then moved out by Run.
  SkinLayout layout_;
};

}  // namespace

// The section name comes from the skin number; for example, 3 reads section [org3]. Keys in any
// other section are ignored.
SkinFile SkinFile::FromText(std::string_view text, int number) {
  SkinFile skin;
  skin.number_ = number;
  skin.section_ = "org" + std::to_string(number);
  skin.ini_ = IniDocument::FromText(text);
  return skin;
}

// Accepts only a plain base-10 integer, with surrounding space trimmed and an optional leading
// minus. " 42 " gives 42; "42px", "+42", "0x2A" and "40000" give nothing, as does a missing key.
std::optional<int> SkinFile::Value(std::string_view key) const {
  auto text = ini_.Find(section_, key);
  if (!text) return std::nullopt;
  std::string_view digits = TrimIniSpace(*text);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars reports overflow of int as an error, and any trailing character leaves `end` short
  // of the text's end; both count as no value.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < kSmallestValue || value > kLargestValue) return std::nullopt;
  return value;
}

// All three channels must parse, or there is no colour at all. Each channel is then clamped to
// 0..255, so 300 becomes 255 and -5 becomes 0.
std::optional<SkinColour> SkinFile::Colour(std::string_view prefix) const {
  const auto r = Value(Key(prefix, "_R"));
  const auto g = Value(Key(prefix, "_G"));
  const auto b = Value(Key(prefix, "_B"));
  if (!r || !g || !b) return std::nullopt;
  auto part = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return SkinColour{part(*r), part(*g), part(*b)};
}

// A fresh pass per call, so calls share no state apart from the built-once control lists.
SkinLayout RunSkinPass(const SkinFile& skin, const Settings& settings,
                       const PictureSizeOf& picture_size) {
  return SkinPass(skin, settings, picture_size).Run();
}

// Splits on commas, skips empty pieces and replaces the first "#" of a name with each copy number.
// "Btn_Main_#" becomes Btn_Main_1, Btn_Main_2 and so on, and ",,a," gives just "a".
std::vector<std::string> ExpandPageCopies(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    // When no comma remains, the last piece is taken and the rest becomes empty, which ends the
    // loop.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (name.empty()) continue;
    if (const std::size_t hash = name.find('#'); hash != std::string_view::npos) {
      for (int copy = 1; copy <= kPageCopies; ++copy) {
        // Only the first "#" is replaced; any later one stays in the name as written.
        names.push_back(std::string(name.substr(0, hash)) + std::to_string(copy) +
                        std::string(name.substr(hash + 1)));
      }
    } else {
      names.emplace_back(name);
    }
  }
  return names;
}

// Maps a label to its picture by swapping a leading "Btn_" for "Img_": "Btn_Fire1" gives
// "Img_Fire1". Other names just gain the prefix, so "lbl_X" gives "Img_lbl_X".
std::string PictureOfLabel(std::string_view label) {
  if (label.starts_with("Btn_")) label.remove_prefix(4);
  return "Img_" + std::string(label);
}

}  // namespace zelt
