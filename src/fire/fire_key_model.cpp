#include "fire/fire_key_model.h"

namespace zelt {
namespace {

// While continuous fire is on the disabled count field shows three shots.
constexpr const char* kContinuousCountText = "3";

}  // namespace

const NumericFieldRule& FireKeyModel::CountRule() {
  static const NumericFieldRule rule{1, 255, 2, 3, false};
  return rule;
}

const NumericFieldRule& FireKeyModel::PageIntervalRule() {
  static const NumericFieldRule rule{0, 255, 0, 3, false};
  return rule;
}

const NumericFieldRule& FireKeyModel::EngineerIntervalRule() {
  static const NumericFieldRule rule{0, 255, 100, 3, false};
  return rule;
}

FireKeyModel::FireKeyModel(FireKeyEditor& editor) : editor_(editor) {
  ShowCount();
  page_interval_text_ = engineer_interval_text_ = std::to_string(editor_.interval());
}

void FireKeyModel::ShowCount() {
  count_text_ =
      editor_.continuous() ? kContinuousCountText : std::to_string(editor_.count_entry() + 1);
}

void FireKeyModel::Refresh() {
  Run([this] {
    ShowCount();
    page_interval_text_ = engineer_interval_text_ = std::to_string(editor_.interval());
  });
}

void FireKeyModel::Edt_Repeat1Change(std::string_view text) {
  if (editor_.continuous()) return;
  Run([&] {
    count_text_ = CountRule().Typed(text, count_text_);
    if (const auto count = CountRule().Value(count_text_)) {
      editor_.SetCountEntry(static_cast<std::uint8_t>(*count - 1));
    }
  });
}

void FireKeyModel::Edt_Repeat1Exit() {
  if (editor_.continuous()) return;
  Run([this] {
    count_text_ = CountRule().Left(count_text_);
    if (const auto count = CountRule().Value(count_text_)) {
      editor_.SetCountEntry(static_cast<std::uint8_t>(*count - 1));
    }
  });
}

void FireKeyModel::TakeInterval(const NumericFieldRule& rule, std::string_view text,
                                std::string& own, std::string& other) {
  Run([&] {
    own = rule.Typed(text, own);
    other = own;
    if (const auto interval = rule.Value(own)) {
      editor_.SetInterval(static_cast<std::uint8_t>(*interval));
    }
  });
}

void FireKeyModel::Edt_DelayTime1Change(std::string_view text) {
  TakeInterval(PageIntervalRule(), text, page_interval_text_, engineer_interval_text_);
}

void FireKeyModel::edt_FireTimeChange(std::string_view text) {
  TakeInterval(EngineerIntervalRule(), text, engineer_interval_text_, page_interval_text_);
}

void FireKeyModel::FireContinueClick() {
  Run([this] {
    editor_.SetContinuous(!editor_.continuous());
    if (editor_.continuous()) count_text_ = kContinuousCountText;
  });
}

void FireKeyModel::cb_FireCountChange(int entry) {
  if (entry < 0 || entry >= kCountEntries) return;
  Run([&] {
    editor_.SetCountEntry(static_cast<std::uint8_t>(entry));
    ShowCount();
  });
}

ControlState FireKeyModel::Control(std::string_view name) const {
  ControlState state;
  const bool continuous = editor_.continuous();
  if (name == "Edt_Repeat1") {
    state.text = count_text_;
    state.value = continuous ? 0 : editor_.count_entry() + 1;
    state.enabled = !continuous;
  } else if (name == "Edt_DelayTime1" || name == "edt_FireTime") {
    state.text = name == "edt_FireTime" ? engineer_interval_text_ : page_interval_text_;
    state.value = editor_.interval();
  } else if (name == "Img_FireContinue" || name == "lbl_FireContinue" ||
             name == "cb_IsFireContinue") {
    state.value = continuous ? 1 : 0;
    if (name == "Img_FireContinue") state.picture = continuous ? "CbS_E" : "CbS_D";
  } else if (name == "cb_FireCount") {
    for (int entry = 1; entry <= kCountEntries; ++entry) {
      state.items.push_back(std::to_string(entry));
    }
    state.value = editor_.count_entry();
    state.text = std::to_string(editor_.count_entry() + 1);
  }
  return state;
}

std::vector<std::string> FireKeyModel::ControlNames() {
  return {"Edt_Repeat1",      "Edt_DelayTime1",    "edt_FireTime", "Img_FireContinue",
          "lbl_FireContinue", "cb_IsFireContinue", "cb_FireCount"};
}

}  // namespace zelt
