#include "app/fire_page_flows.h"

#include <string>
#include <vector>

#include "app/editor_models.h"
#include "app/page_navigation.h"
#include "fire/gun_keys.h"
#include "keys/left_click_guard.h"

namespace zelt {

FlowOutcome FirePageFlows::Open() {
  const FlowOutcome outcome = flows_.OpenFirePage();
  state_.fire_page.SelectGun(1);
  state_.navigation->EditorsShown();
  return outcome;
}

std::string FirePageFlows::SelectedGunCode() const {
  return GunKeyCode(state_.fire_page.selected_gun(),
                    GunKeySpans{state_.settings.gun6_num, state_.settings.gun7_num});
}

void FirePageFlows::Leave() {
  ui_.CloseMenus();
  state_.fire_editor.Hide();
  state_.navigation->ShowMainPage();
}

FlowOutcome FirePageFlows::Confirm(int button) {
  Leave();
  const ButtonEditor& buttons = state_.editors.buttons;
  const int key_mode = buttons.key_mode();
  // Unlike a function chosen in the menu, a gun key only refuses to take the one left click
  // there is; a key mode without any keeps none either way.
  std::vector<std::string> captions;
  for (int b = 1; b <= static_cast<int>(kButtonCount); ++b) {
    captions.push_back(flows_.CaptionOf(buttons.code(key_mode, b)));
  }
  if (TakesLastLeftClick(captions, button, flows_.CaptionOf(SelectedGunCode()), *state_.texts)) {
    ui_.ShowMessage(kKeepLeftKeyStringId);
    return FlowOutcome::kLeftKeyKept;
  }
  if (key_mode == 2) {
    state_.models->buttons.SetCode(key_mode, button, SelectedGunCode());
    state_.navigation->EditorsShown();
  }
  return flows_.WriteFireMacros();
}

void FirePageFlows::Cancel() { Leave(); }

}  // namespace zelt
