#pragma once
// The presence watch: the handler both presence timers call. By default it counts the present
// HID interfaces and, when the count changed steadily, re-checks the open mouse (a drop) or tries
// to open one (a rise). Where the platform announces devices coming and going, those notices
// replace the counting after start-up, so an idle watch never wakes up.

#include <optional>

#include "app/app_state.h"
#include "app/config_flows.h"
#include "app/flow_ui.h"
#include "device/clock.h"
#include "device/device_link.h"
#include "device/platform.h"
#include "util/result.h"

namespace zelt {

class PresenceWatch {
 public:
  PresenceWatch(const AppState& state, DeviceLink& link, ConfigFlows& flows, FlowUi& ui,
                Clock& clock);

  // One run of the handler (`DevTimerTimer`). Returns at once when it is already running, as it
  // can be re-entered through the message processing inside the flows it starts.
  void DevTimerTimer();

  // Opens the mouse with the identity this program accepts (2E7A:08A0, version 0104), as an
  // arrival does; without one the no-device state is entered and the reason returned.
  Status OpenMouse();

  // From now on the presence timer acts on the platform's notices instead of counting. The
  // start-up tick still counts once, to find what is already plugged in.
  void UseDeviceNotices() { use_notices_ = true; }
  // Keeps what a device monitor saw for the next run of the handler: a removal re-checks the open
  // mouse, an arrival tries to open one. Nothing runs here, since a notice may come in the middle
  // of a flow, when the presence timer is stopped.
  void DeviceChanged(DeviceChanges changes) { pending_ |= changes; }

  // When the face should run DevTimerTimer next, in ms from now: the running timer's interval,
  // or at once for a kept notice; none when nothing is to be done until a notice comes.
  std::optional<unsigned> NextTickMs() const;

  int remembered_count() const { return remembered_count_; }
  // What the last connect check that this handler started ended with.
  FlowOutcome last_outcome() const { return last_outcome_; }

 private:
  void CountInterfaces();
  void ActOnNotices();
  // The mouse may be gone: a failed re-open enters the no-device state.
  void RecheckMouse();
  // Something came while no mouse is open: after a short settling pause, open and read it.
  void OpenArrivedMouse();

  const AppState& state_;
  DeviceLink& link_;
  ConfigFlows& flows_;
  FlowUi& ui_;
  Clock& clock_;
  int remembered_count_ = 0;
  bool busy_ = false;
  bool use_notices_ = false;
  DeviceChanges pending_;
  FlowOutcome last_outcome_ = FlowOutcome::kDone;
};

}  // namespace zelt
