/*
 * Builds, once on first use, the list of control-to-string-id bindings that the language pass
 * applies, and keeps it for the program's life. It also moves a button-function label from
 * whichever built-in language it is in to another language, by way of its string id.
 */
#include "app/language_pass.h"

#include "app/skin_layout.h"

namespace zelt {
namespace {

// One table row; both views point at string literals, so they stay valid as long as the table
// does.
struct Entry {
  std::string_view control;  // "#" stands for the page copies 1..4
  std::string_view string_id;
};

// The table's order is the bindings' order. Several controls share one id: the LED, LCPI and MCPI
// On labels all take Str813.
constexpr Entry kEntries[] = {
    {"Btn_Confirm_#", "Str000"},
    {"Btn_Apply_#", "Str001"},
    {"Btn_Read_#", "Str017"},
    {"Btn_Confirm1_#", "Str002"},
    {"Btn_Confirm2_#", "Str015"},
    {"Btn_Confirm3_#", "Str016"},
    {"Btn_Main_#", "Str004"},
    {"Btn_Second_#", "Str005"},
    {"Btn_Adv_#", "Str007"},
    {"Btn_Breath_#", "Str008"},
    {"Btn_Macro_#", "Str014"},
    {"Btn_Save_#", "Str009"},
    {"Btn_Load_#", "Str010"},
    {"Btn_Lang1_#", "Str011"},
    {"Btn_Lang2_#", "Str012"},
    {"Btn_Lang3_#", "Str013"},
    {"IB_ComboKey1", "Str700"},
    {"IB_ComboKey2", "Str701"},
    {"IB_ComboKey3", "Str702"},
    {"Fire_Key_Lable", "Str800"},
    {"Fire_Key_Count_Lable", "Str801"},
    {"Fire_Key_Time_Lable", "Str802"},
    {"Fire_Key_Continue_Lable", "Str803"},
    {"Mouse_Speed_Lable", "Str804"},
    {"Mouse_IsControl_Lable", "Str805"},
    {"Mouse_Double_Click_Lable", "Str806"},
    {"Mouse_Roller_Speed_Lable", "Str807"},
    {"Mouse_Roll_All_Screen_Lable", "Str808"},
    {"DPI_Setting_Lable", "Str809"},
    {"DPI_Value_Lable", "Str810"},
    {"DPI_Note_Lable", "Str811"},
    {"lbl_DPI1", "Str849"},
    {"lbl_DPI2", "Str850"},
    {"lbl_DPI3", "Str851"},
    {"lbl_DPI4", "Str852"},
    {"lbl_DPI5", "Str853"},
    {"lbl_DPI6", "Str854"},
    {"lbl_DPI7", "Str855"},
    {"lbl_AIMKey", "Str222"},
    {"LED_Status_Lable", "Str812"},
    {"LED_On_Lable", "Str813"},
    {"LED_Off_Lable", "Str814"},
    {"LCPI_Status_Lable", "Str815"},
    {"LCPI_On_Lable", "Str813"},
    {"LCPI_Off_Lable", "Str814"},
    {"MCPI_Status_Lable", "Str816"},
    {"MCPI_On_Lable", "Str813"},
    {"MCPI_Off_Lable", "Str814"},
    {"LED_Light_Status_Lable", "Str817"},
    {"LED_Light_All_Lable", "Str818"},
    {"LED_Light_Half_Lable", "Str819"},
    {"LED_Mode_Lable", "Str820"},
    {"LED_Mode_1_Lable", "Str821"},
    {"LED_Mode_2_Lable", "Str822"},
    {"LED_Mode_3_Lable", "Str823"},
    {"LED_Mode_4_Lable", "Str824"},
    {"LED_Mode_5_Lable", "Str825"},
    {"LED_Mode_6_Lable", "Str826"},
    {"LED_Mode_7_Lable", "Str827"},
    {"LED_Effect_Setting_Lable", "Str856"},
    {"LED_Effect_Slow_Lable", "Str857"},
    {"LED_Effect_Fast_Lable", "Str858"},
};

// Each row gives one binding for every name that ExpandPageCopies returns for its control, each
// with its own copy of the id; the expanded names are moved in.
std::vector<CaptionBinding> Expand() {
  std::vector<CaptionBinding> bindings;
  for (const Entry& entry : kEntries) {
    for (std::string& control : ExpandPageCopies(entry.control)) {
      bindings.push_back({std::move(control), std::string(entry.string_id)});
    }
  }
  return bindings;
}

}  // namespace

const std::vector<CaptionBinding>& LanguageCaptions() {
  // A function-local static, built on the first call (thread-safe since C++11), so the reference
  // returned stays valid for every later caller.
  static const std::vector<CaptionBinding> bindings = Expand();
  return bindings;
}

std::string RetranslateKeyLabel(std::string_view text, const Language& to) {
  // A label whose text is that of Str004 is never found, since id 4 is formed as "Str4", so it is
  // kept as it is.
  const std::string id = FindStringIdInBuiltInLanguages(text);
  if (id.empty()) return std::string(text);
  // When `to` has no text for the id, the label becomes empty rather than keeping its old text.
  return to.Text(id);
}

}  // namespace zelt
