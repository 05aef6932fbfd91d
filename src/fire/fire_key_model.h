#pragma once
// The fire key settings as the second page and the engineer page show and edit them: the shot
// count field and the engineer count list, the two interval fields, and the continuous switch
// with its engineer check box. The values live in the FireKeyEditor the flows read and write.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fire/fire_key_editor.h"
#include "util/change_notifier.h"
#include "util/control_state.h"
#include "util/numeric_field.h"

namespace zelt {

class FireKeyModel {
 public:
  static constexpr int kCountEntries = 256;  // the engineer count list, "1" .. "256"

  explicit FireKeyModel(FireKeyEditor& editor);

  void SetListener(std::function<void()> listener) { notifier_.SetListener(std::move(listener)); }
  ControlState Control(std::string_view name) const;
  static std::vector<std::string> ControlNames();
  void Refresh();

  // Edt_Repeat1; ignored while continuous fire is on (the field is disabled then).
  void Edt_Repeat1Change(std::string_view text);
  void Edt_Repeat1Exit();
  void Edt_DelayTime1Change(std::string_view text);  // the second page's interval
  void edt_FireTimeChange(std::string_view text);    // the engineer page's interval
  // lbl_FireContinue, Img_FireContinue and cb_IsFireContinue: continuous fire on or off.
  void FireContinueClick();
  void cb_FireCountChange(int entry);

  static const NumericFieldRule& CountRule();
  static const NumericFieldRule& PageIntervalRule();
  static const NumericFieldRule& EngineerIntervalRule();

 private:
  struct Snapshot {
    FireKeyEditor editor;
    std::string count_text;
    std::string page_interval_text;
    std::string engineer_interval_text;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    return {editor_, count_text_, page_interval_text_, engineer_interval_text_};
  }
  template <typename Action>
  auto Run(Action&& action) {
    return notifier_.Run([this] { return Take(); }, action);
  }
  void ShowCount();
  void TakeInterval(const NumericFieldRule& rule, std::string_view text, std::string& own,
                    std::string& other);

  FireKeyEditor& editor_;
  std::string count_text_;
  std::string page_interval_text_;
  std::string engineer_interval_text_;
  ChangeNotifier notifier_;
};

}  // namespace zelt
