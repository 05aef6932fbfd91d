#pragma once
// The fire key settings as the second page and the engineer page show and edit them: the shot
// count field and the engineer count list, the two interval fields, and the continuous switch
// with its engineer check box. The values live in the FireKeyEditor the flows read and write.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fire/fire_key_editor.h"
#include "util/control_state.h"
#include "util/numeric_field.h"
#include "util/observable.h"

namespace zelt {

// What the fire key controls show.
struct FireKeyViewState {
  ControlState count;               // Edt_Repeat1
  ControlState page_interval;       // Edt_DelayTime1
  ControlState engineer_interval;   // edt_FireTime
  ControlState continuous_picture;  // Img_FireContinue
  ControlState continuous_label;    // lbl_FireContinue
  ControlState continuous_check;    // cb_IsFireContinue
  ControlState count_list;          // cb_FireCount
  bool operator==(const FireKeyViewState&) const = default;
};
void ForEachControl(const FireKeyViewState& view, const ControlVisitor& visit);

class FireKeyModel : public Observable<FireKeyViewState> {
 public:
  static constexpr int kCountEntries = 256;  // the engineer count list, "1" .. "256"

  explicit FireKeyModel(FireKeyEditor& editor);

  // The editor is filled from the working copies by `read`, run inside the model's change: the
  // fields show its values again.
  void Reload(const std::function<void()>& read = {});
  using Observable<FireKeyViewState>::Republish;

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
  FireKeyViewState MakeView() const override;
  void ShowCount();
  void TakeInterval(const NumericFieldRule& rule, std::string_view text, std::string& own,
                    std::string& other);

  FireKeyEditor& editor_;
  std::string count_text_;
  std::string page_interval_text_;
  std::string engineer_interval_text_;
};

}  // namespace zelt
