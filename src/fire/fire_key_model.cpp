/*
 * Presents the fire key's shot count and interval as text fields, a continuous checkbox and a
 * count list, and passes edits to a FireKeyEditor it shares with its owner. Count text is the
 * editor's entry plus one, except while continuous fire is on. The two interval fields are kept
 * equal, each validated by its own rule. Reload re-reads the editor after an outside change.
 */
#include "fire/fire_key_model.h"

namespace zelt {
namespace {

// While continuous fire is on the disabled count field shows three shots.
constexpr const char* kContinuousCountText = "3";

}  // namespace

// Rules are built once on first use and shared by reference.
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

// The texts must be set before Republish so the first published view shows the editor's values.
FireKeyModel::FireKeyModel(FireKeyEditor& editor) : editor_(editor) {
  ShowCount();
  page_interval_text_ = engineer_interval_text_ = std::to_string(editor_.interval());
  Republish();
}

void FireKeyModel::ShowCount() {
  count_text_ =
      editor_.continuous() ? kContinuousCountText : std::to_string(editor_.count_entry() + 1);
}

// The optional `read` runs inside the same Change, so loading and refreshing the texts publish
// once.
void FireKeyModel::Reload(const std::function<void()>& read) {
  Change([&] {
    if (read) read();
    ShowCount();
    page_interval_text_ = engineer_interval_text_ = std::to_string(editor_.interval());
  });
}

// Typing is ignored while continuous fire is on. Text that is not yet a valid count keeps the
// previous entry; a typed "4" stores entry 3.
void FireKeyModel::Edt_Repeat1Change(std::string_view text) {
  if (editor_.continuous()) return;
  Change([&] {
    count_text_ = CountRule().Typed(text, count_text_);
    if (const auto count = CountRule().Value(count_text_)) {
      editor_.SetCountEntry(static_cast<std::uint8_t>(*count - 1));
    }
  });
}

// On leaving the field the rule's Left normalises the text, and the editor takes the resulting
// count if it is valid.
void FireKeyModel::Edt_Repeat1Exit() {
  if (editor_.continuous()) return;
  Change([this] {
    count_text_ = CountRule().Left(count_text_);
    if (const auto count = CountRule().Value(count_text_)) {
      editor_.SetCountEntry(static_cast<std::uint8_t>(*count - 1));
    }
  });
}

// The typed text is mirrored into the other interval field even when it is not a valid value. The
// editor's interval changes only when it is valid.
void FireKeyModel::TakeInterval(const NumericFieldRule& rule, std::string_view text,
                                std::string& own, std::string& other) {
  Change([&] {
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

// Turning continuous off selects entry 2, and the count text shows "3" again, which is entry 2
// plus one, without being recomputed.
void FireKeyModel::FireContinueClick() {
  Change([this] {
    editor_.SetContinuous(!editor_.continuous());
    if (editor_.continuous()) count_text_ = kContinuousCountText;
  });
}

// Picking the last entry goes through SetCountEntry, which turns continuous fire on; ShowCount
// then shows the continuous text.
void FireKeyModel::cb_FireCountChange(int entry) {
  if (entry < 0 || entry >= kCountEntries) return;
  Change([&] {
    editor_.SetCountEntry(static_cast<std::uint8_t>(entry));
    ShowCount();
  });
}

FireKeyViewState FireKeyModel::MakeView() const {
  FireKeyViewState view;
  const bool continuous = editor_.continuous();
  view.count.text = count_text_;
  // While continuous fire is on the count field reports value 0 and is disabled, although its text
  // shows "3".
  view.count.value = continuous ? 0 : editor_.count_entry() + 1;
  view.count.enabled = !continuous;
  view.page_interval.text = page_interval_text_;
  view.page_interval.value = editor_.interval();
  view.engineer_interval.text = engineer_interval_text_;
  view.engineer_interval.value = editor_.interval();
  for (ControlState* state :
       {&view.continuous_picture, &view.continuous_label, &view.continuous_check}) {
    state->value = continuous ? 1 : 0;
  }
  view.continuous_picture.picture = continuous ? "CbS_E" : "CbS_D";
  // List items are counts 1 to kCountEntries, so item i is entry i - 1, matching `selected`.
  for (int entry = 1; entry <= kCountEntries; ++entry) {
    view.count_list.items.push_back(std::to_string(entry));
  }
  view.count_list.selected = editor_.count_entry();
  view.count_list.text = std::to_string(editor_.count_entry() + 1);
  return view;
}

// Visits the seven controls by object name with states that live in `view`.
void ForEachControl(const FireKeyViewState& view, const ControlVisitor& visit) {
  visit("Edt_Repeat1", view.count);
  visit("Edt_DelayTime1", view.page_interval);
  visit("edt_FireTime", view.engineer_interval);
  visit("Img_FireContinue", view.continuous_picture);
  visit("lbl_FireContinue", view.continuous_label);
  visit("cb_IsFireContinue", view.continuous_check);
  visit("cb_FireCount", view.count_list);
}

}  // namespace zelt
