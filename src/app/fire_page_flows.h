#pragma once
// The fire page's flows: opening it from the key function menu (the fire area is read from the
// mouse the first time), the gun key confirm with its left-button guard, and cancel. The page's
// own rules are in FirePage (state().fire_page); this adds what needs the buttons and the mouse.

#include "app/app_state.h"
#include "app/config_flows.h"
#include "app/flow_outcome.h"
#include "app/flow_ui.h"

namespace zelt {

class FirePageFlows {
 public:
  FirePageFlows(AppState& state, ConfigFlows& flows, FlowUi& ui)
      : state_(state), flows_(flows), ui_(ui) {}

  // The menu entry Str208 "Fire Macro": menus closed, the fire area read on the first opening in
  // this run, gun key 1 selected.
  FlowOutcome Open();
  // `Btn_FireConfirm` for button `button` (1..9) of the key mode being edited. When that button
  // shows "Left Click" and no other button of the key mode does, "Str108" is shown and nothing
  // changes. Otherwise in key mode 2 the selected gun key's code becomes the button's function
  // (key mode 1 stores nothing), and the fire tables and records are written to the mouse.
  FlowOutcome Confirm(int button);
  // `Btn_FireExit`: back to the main page; the edits stay in the working records.
  void Cancel();

  // The code the selected gun key gives a button (Gun6_Num and Gun7_Num applied).
  std::string SelectedGunCode() const;

 private:
  // Both buttons hide the hidden editor and show the main page.
  void Leave();

  AppState& state_;
  ConfigFlows& flows_;
  FlowUi& ui_;
};

}  // namespace zelt
