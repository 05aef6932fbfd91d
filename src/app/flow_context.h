#pragma once
// What every configuration flow works with, and the steps both storage modes share: the flow's
// opening and ending around the presence timers, the overlays and the progress window; adopting
// an image into the working copies and the editors; captions; the pressed-button pause. Only the
// flows include this.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/app_state.h"
#include "app/flow_outcome.h"
#include "app/flow_ui.h"
#include "config/profile_files.h"
#include "device/clock.h"
#include "device/device_link.h"
#include "util/result.h"

namespace zelt {

class FlowContext {
 public:
  FlowContext(AppState& state_in, DeviceLink& link_in, FlowUi& ui_in, Clock& clock_in)
      : state(state_in), link(link_in), ui(ui_in), clock(clock_in) {}

  void SetTimer(PresenceTimer timer, bool running);
  // The start-up timer stopped and the presence timer started: from now on the presence watch
  // looks for changes every 3 s.
  void WatchFromNowOn();
  // The opening of a flow that talks to the mouse: presence timer stopped, editor covered,
  // progress window shown.
  void BeginFlow();
  // The ending: progress hidden, start-up timer stopped, presence timer started, and the editor
  // uncovered unless its contents are the remains of a failed read.
  void EndFlow();
  // True when `status` is; otherwise it becomes the flow's failure, which the command line shows
  // beside the outcome (the window keeps silent about it).
  bool Check(const Status& status);
  // What a flow's writes came to: kDone when `written` is ok; otherwise it becomes the flow's
  // failure, and bytes the mouse or the driver did not keep are shown with "Str109"
  // (kVerifyFailed), while any other failure gives `otherwise`, silently.
  FlowOutcome WriteOutcome(const Status& written,
                           FlowOutcome otherwise = FlowOutcome::kTransferFailed);
  // The session's closing commands (reload, end) after a flow that ended with `outcome`; a flow
  // that went through but whose session did not close says so.
  FlowOutcome CloseSessionAfter(FlowOutcome outcome);
  // The pressed-button pause: eleven times 10 ms, letting window messages run after each.
  void PressPause();
  // True, with "Str020" shown, when a button finds no device handle.
  bool NoDeviceAtButton();

  // The image in the working copies, each region checked; for a full image also the macro pages
  // and the fire area, with the macro slots rebuilt. Then the editors (`DataBufToUI`).
  void AdoptImage(bool full);
  // The first half of that: the regions alone.
  void AdoptRegions(bool full);
  // A profile's bytes into `target`, replacing it whole; a failure is shown as a file error.
  FlowOutcome WriteProfileFile(const std::filesystem::path& target,
                               std::span<const std::uint8_t> bytes);
  // Before a profile file is written to `target` ("the mouse", "the filter driver"): true when
  // its checks pass, or when the user, asked with what failed, says to write it anyway. Its codes
  // must be ones this program configures, and the connected mouse's when `mouse_codes` are given.
  bool ProfileMayBeWritten(const std::filesystem::path& file, ProfileFileCheck check,
                           std::optional<std::array<std::uint8_t, 2>> mouse_codes,
                           std::string_view target);
  // The editors from the working copies, the captions and the AIM index, the views told.
  void DataBufToUI();
  // The models refreshed from the editors, the views told.
  void ShowEditors();
  // The editors filled by `read` inside the models' change (each view told once of what changed);
  // the page returns from the fire page to the marked one.
  void ReloadEditors(const std::function<void()>& read);
  // The desktop pointer settings read again (at start and after every read of the mouse), and
  // written and carried to the desktops (with every write to the mouse's memory); nothing without
  // a pointer settings editor.
  void RefreshPointerSettings();
  void ApplyPointerSettings();
  // The AIM index from the buttons whose caption is the AIM text.
  void RefreshCaptionsAndAim();
  // Before the profile goes out: the AIM buttons get the AIM index; in driver-only mode the fire
  // key buttons get the type of the fire mode.
  void PutAimKeyCodes();
  // The caption a button with this code shows. Pure: macro codes are named from the slot names
  // the read flow took from the mouse, or from the driver macro list.
  std::string CaptionOf(std::string_view code) const;

  AppState& state;
  DeviceLink& link;
  FlowUi& ui;
  Clock& clock;
  // Why the last flow failed, when a transfer or request said so; cleared by each button.
  std::optional<Error> failure;
};

}  // namespace zelt
