/*
 * Shows the EngineerEditor's settings in controls and turns control events into editor changes.
 * The code and Y offset texts are kept here apart from the editor, so a text that has no value yet
 * stays in its edit while the editor keeps the last valid number. Each handler makes its edits
 * inside Change, and MakeView builds the view from the editor, the texts and the unlock flag. The
 * flag gates the orientation combo and the defaults and import buttons.
 */
#include "perf/engineer_model.h"

namespace zelt {

namespace {

// An int copy of the gun count for loops and range checks over int indexes.
constexpr int kGuns = static_cast<int>(kFireMacroCount);

}  // namespace

const NumericFieldRule& EngineerModel::CodeRule() {
  // One rule, built on first use, serves both code edits; its range is 0..255.
  static const NumericFieldRule rule{0, 255, 255, 3, false};
  return rule;
}

const NumericFieldRule& EngineerModel::YOffsetRule() {
  // Its range of -128..127 matches the editor's clamp.
  static const NumericFieldRule rule{-128, 127, 0, 4, true};
  return rule;
}

// codes_read is held by reference, so that array must outlive the model.
EngineerModel::EngineerModel(EngineerEditor& editor, const std::array<std::uint8_t, 2>& codes_read,
                             std::array<std::string, kOrientationEntries> orientation_texts)
    : editor_(editor), codes_read_(codes_read), orientation_texts_(std::move(orientation_texts)) {
  ShowEditorTexts();
  Republish();
}

// Overwrites the code and offset texts with the editor's values, so typed text is lost.
void EngineerModel::ShowEditorTexts() {
  vendor_text_ = std::to_string(editor_.vendor_code());
  product_text_ = std::to_string(editor_.product_code());
  for (int gun = 0; gun < kGuns; ++gun) y_texts_[gun] = std::to_string(editor_.y_offset(gun));
}

void EngineerModel::Reload(const std::function<void()>& read) {
  Change([&] {
    if (read) read();
    ShowEditorTexts();
  });
}

void EngineerModel::Img_Logo4DblClick() {
  // Nothing resets the flag.
  Change([this] { unlocked_ = true; });
}

void EngineerModel::edt_VendorIDChange(std::string_view text) {
  Change([&] {
    // The text is kept even without a value; the editor keeps its last valid code.
    vendor_text_ = CodeRule().Typed(text, vendor_text_);
    if (const auto code = CodeRule().Value(vendor_text_)) {
      editor_.SetVendorCode(static_cast<std::uint8_t>(*code));
    }
  });
}

void EngineerModel::edt_ProductIDChange(std::string_view text) {
  Change([&] {
    product_text_ = CodeRule().Typed(text, product_text_);
    if (const auto code = CodeRule().Value(product_text_)) {
      editor_.SetProductCode(static_cast<std::uint8_t>(*code));
    }
  });
}

bool EngineerModel::cb_SensorOriChange(int entry) {
  // Before the unlock, nothing changes and false lets the caller put the combo back.
  if (!unlocked_ || entry < 0 || entry >= kOrientationEntries) return false;
  Change([&] { editor_.SetOrientationEntry(entry); });
  return true;
}

void EngineerModel::cb_SmoothClick(bool on) {
  Change([&] { editor_.SetSmoothing(on); });
}

void EngineerModel::SetTriggerNeedsFn(bool fn_and_left) {
  Change([&] { editor_.SetFireNeedsFn(fn_and_left); });
}

void EngineerModel::TakeYOffset(int macro, int offset) {
  // macro is zero-based here, while the edits' gun is 1-based. The text shows the clamped value,
  // e.g. 200 shows "127".
  if (macro < 0 || macro >= kGuns) return;
  Change([&] {
    editor_.SetYOffset(macro, offset);
    y_texts_[macro] = std::to_string(editor_.y_offset(macro));
  });
}

void EngineerModel::edt_YOffsetChange(int gun, std::string_view text) {
  // gun 1..10 maps to index gun - 1.
  if (gun < 1 || gun > kGuns) return;
  Change([&] {
    std::string& shown = y_texts_[gun - 1];
    shown = YOffsetRule().Typed(text, shown);
    if (const auto offset = YOffsetRule().Value(shown)) editor_.SetYOffset(gun - 1, *offset);
  });
}

void EngineerModel::edt_YOffsetExit(int gun) {
  if (gun < 1 || gun > kGuns) return;
  Change([&] {
    std::string& shown = y_texts_[gun - 1];
    // On leaving the edit the rule's Left form of the text replaces it, and its value, if any,
    // goes to the editor.
    shown = YOffsetRule().Left(shown);
    if (const auto offset = YOffsetRule().Value(shown)) editor_.SetYOffset(gun - 1, *offset);
  });
}

EngineerViewState EngineerModel::MakeView() const {
  EngineerViewState view;
  view.vendor.text = vendor_text_;
  view.vendor.value = editor_.vendor_code();
  view.product.text = product_text_;
  view.product.value = editor_.product_code();
  for (ControlState* read : {&view.vendor_read, &view.product_read}) {
    // The pointer picks the entry: 0 for the vendor and 1 for the product. Both read-only fields
    // are disabled.
    read->value = codes_read_[read == &view.vendor_read ? 0 : 1];
    read->text = std::to_string(read->value);
    read->enabled = false;
  }
  view.orientation.items.assign(orientation_texts_.begin(), orientation_texts_.end());
  view.orientation.selected = editor_.orientation_entry();
  // selected was set just above, so the dereference has a value.
  view.orientation.text = orientation_texts_[static_cast<std::size_t>(*view.orientation.selected)];
  view.orientation.enabled = unlocked_;
  view.smoothing.value = editor_.smoothing() ? 1 : 0;
  view.fire_fn_on.value = editor_.fire_needs_fn() ? 1 : 0;
  // The two radio buttons always report opposite values.
  view.fire_fn_off.value = editor_.fire_needs_fn() ? 0 : 1;
  view.defaults.shown = unlocked_;
  view.import_gun_macro.shown = unlocked_;
  for (int gun = 0; gun < kGuns; ++gun) {
    view.y_offset[gun].text = y_texts_[gun];
    view.y_offset[gun].value = editor_.y_offset(gun);
  }
  view.unlocked = unlocked_;
  return view;
}

void ForEachControl(const EngineerViewState& view, const ControlVisitor& visit) {
  // The names are built on the first call.
  static const auto y_offset_names = [] {
    std::array<std::string, kFireMacroCount> names;
    for (int gun = 1; gun <= kGuns; ++gun) names[gun - 1] = "edt_YOffset" + std::to_string(gun);
    return names;
  }();
  visit("edt_VendorID", view.vendor);
  visit("edt_ProductID", view.product);
  visit("edt_VendorID_Rd", view.vendor_read);
  visit("edt_ProductID_Rd", view.product_read);
  visit("cb_SensorOri", view.orientation);
  visit("cb_Smooth", view.smoothing);
  visit("rb_FireFnOn", view.fire_fn_on);
  visit("rb_FireFnOff", view.fire_fn_off);
  visit("Btn_Default", view.defaults);
  visit("Btn_ImportGunMacro", view.import_gun_macro);
  for (std::size_t gun = 0; gun < kFireMacroCount; ++gun) {
    visit(y_offset_names[gun], view.y_offset[gun]);
  }
}

}  // namespace zelt
