#include "perf/engineer_model.h"

namespace zelt {

namespace {

constexpr int kGuns = static_cast<int>(kFireMacroCount);

}  // namespace

const NumericFieldRule& EngineerModel::CodeRule() {
  static const NumericFieldRule rule{0, 255, 255, 3, false};
  return rule;
}

const NumericFieldRule& EngineerModel::YOffsetRule() {
  static const NumericFieldRule rule{-128, 127, 0, 4, true};
  return rule;
}

EngineerModel::EngineerModel(EngineerEditor& editor, const std::array<std::uint8_t, 2>& codes_read,
                             std::array<std::string, kOrientationEntries> orientation_texts)
    : editor_(editor), codes_read_(codes_read), orientation_texts_(std::move(orientation_texts)) {
  ShowEditorTexts();
}

void EngineerModel::ShowEditorTexts() {
  vendor_text_ = std::to_string(editor_.vendor_code());
  product_text_ = std::to_string(editor_.product_code());
  for (int gun = 0; gun < kGuns; ++gun) y_texts_[gun] = std::to_string(editor_.y_offset(gun));
}

void EngineerModel::Refresh() {
  Run([this] { ShowEditorTexts(); });
}

void EngineerModel::Img_Logo4DblClick() {
  Run([this] { unlocked_ = true; });
}

void EngineerModel::edt_VendorIDChange(std::string_view text) {
  Run([&] {
    vendor_text_ = CodeRule().Typed(text, vendor_text_);
    if (const auto code = CodeRule().Value(vendor_text_)) {
      editor_.SetVendorCode(static_cast<std::uint8_t>(*code));
    }
  });
}

void EngineerModel::edt_ProductIDChange(std::string_view text) {
  Run([&] {
    product_text_ = CodeRule().Typed(text, product_text_);
    if (const auto code = CodeRule().Value(product_text_)) {
      editor_.SetProductCode(static_cast<std::uint8_t>(*code));
    }
  });
}

bool EngineerModel::cb_SensorOriChange(int entry) {
  if (!unlocked_ || entry < 0 || entry >= kOrientationEntries) return false;
  Run([&] { editor_.SetOrientationEntry(entry); });
  return true;
}

void EngineerModel::cb_SmoothClick(bool on) {
  Run([&] { editor_.SetSmoothing(on); });
}

void EngineerModel::SetTriggerNeedsFn(bool fn_and_left) {
  Run([&] { editor_.SetFireNeedsFn(fn_and_left); });
}

void EngineerModel::edt_YOffsetChange(int gun, std::string_view text) {
  if (gun < 1 || gun > kGuns) return;
  Run([&] {
    std::string& shown = y_texts_[gun - 1];
    shown = YOffsetRule().Typed(text, shown);
    if (const auto offset = YOffsetRule().Value(shown)) editor_.SetYOffset(gun - 1, *offset);
  });
}

void EngineerModel::edt_YOffsetExit(int gun) {
  if (gun < 1 || gun > kGuns) return;
  Run([&] {
    std::string& shown = y_texts_[gun - 1];
    shown = YOffsetRule().Left(shown);
    if (const auto offset = YOffsetRule().Value(shown)) editor_.SetYOffset(gun - 1, *offset);
  });
}

ControlState EngineerModel::Control(std::string_view name) const {
  ControlState state;
  if (name == "edt_VendorID" || name == "edt_ProductID") {
    const bool vendor = name == "edt_VendorID";
    state.text = vendor ? vendor_text_ : product_text_;
    state.value = vendor ? editor_.vendor_code() : editor_.product_code();
  } else if (name == "edt_VendorID_Rd" || name == "edt_ProductID_Rd") {
    state.value = codes_read_[name == "edt_VendorID_Rd" ? 0 : 1];
    state.text = std::to_string(state.value);
    state.enabled = false;
  } else if (name == "cb_SensorOri") {
    state.items.assign(orientation_texts_.begin(), orientation_texts_.end());
    state.value = editor_.orientation_entry();
    state.text = orientation_texts_[static_cast<std::size_t>(state.value)];
    state.enabled = unlocked_;
  } else if (name == "cb_Smooth") {
    state.value = editor_.smoothing() ? 1 : 0;
  } else if (name == "rb_FireFnOn" || name == "rb_FireFnOff") {
    state.value = editor_.fire_needs_fn() == (name == "rb_FireFnOn") ? 1 : 0;
  } else if (name == "Btn_Default" || name == "Btn_ImportGunMacro") {
    state.shown = unlocked_;
  } else if (const auto gun = NumberInName(name, "edt_YOffset", "", 1, kGuns)) {
    state.text = y_texts_[*gun - 1];
    state.value = editor_.y_offset(*gun - 1);
  }
  return state;
}

std::vector<std::string> EngineerModel::ControlNames() {
  std::vector<std::string> names = {
      "edt_VendorID", "edt_ProductID", "edt_VendorID_Rd", "edt_ProductID_Rd", "cb_SensorOri",
      "cb_Smooth",    "rb_FireFnOn",   "rb_FireFnOff",    "Btn_Default",      "Btn_ImportGunMacro"};
  for (int gun = 1; gun <= kGuns; ++gun) names.push_back("edt_YOffset" + std::to_string(gun));
  return names;
}

}  // namespace zelt
