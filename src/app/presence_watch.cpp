#include "app/presence_watch.h"

#include <utility>

namespace zelt {
namespace {

constexpr int kCountPairs = 5;
constexpr int kStablePairsNeeded = 2;
constexpr int kArrivalPauses = 3;
constexpr std::uint32_t kArrivalPauseMs = 10;

}  // namespace

PresenceWatch::PresenceWatch(const AppState& state, DeviceLink& link, ConfigFlows& flows,
                             FlowUi& ui, Clock& clock)
    : state_(state), link_(link), flows_(flows), ui_(ui), clock_(clock) {}

std::optional<unsigned> PresenceWatch::NextTickMs() const {
  if (state_.startup_timer_running) return kStartupTimerMs;
  if (!state_.presence_timer_running) return std::nullopt;
  if (!use_notices_) return kPresenceTimerMs;
  if (pending_.any()) return 0;
  return std::nullopt;
}

void PresenceWatch::DevTimerTimer() {
  if (busy_) return;
  busy_ = true;
  if (use_notices_ && !state_.startup_timer_running) {
    ActOnNotices();
  } else {
    CountInterfaces();
  }
  busy_ = false;
}

void PresenceWatch::CountInterfaces() {
  int stable_pairs = 0;
  int count = 0;
  // A list that cannot be made counts as no interfaces at all.
  for (int pair = 0; pair < kCountPairs; ++pair) {
    count = link_.CountDevices().value_or(0);
    if (link_.CountDevices().value_or(0) == count) ++stable_pairs;
  }
  if (stable_pairs < kStablePairsNeeded) return;
  if (count == remembered_count_) {
    // No interface this user can open at start-up: nothing will come on the next 20 ms tick
    // either. The open says why (none there, or the mouse there but not this user's to open) and
    // enters the no-device state.
    if (count == 0 && state_.startup_timer_running && OpenMouse()) {
      last_outcome_ = flows_.ReadDevInfo(false);
    }
    return;
  }
  if (count < remembered_count_) {
    RecheckMouse();
  } else if (!link_.has_device()) {
    OpenArrivedMouse();
  }
  remembered_count_ = count;
}

void PresenceWatch::ActOnNotices() {
  const DeviceChanges changes = std::exchange(pending_, {});
  if (changes.removed && link_.has_device()) RecheckMouse();
  if (changes.arrived && !link_.has_device()) OpenArrivedMouse();
}

void PresenceWatch::RecheckMouse() {
  if (!link_.OpenDevice(link_.vendor_id(), link_.product_id(), link_.version())) {
    flows_.EnterNoDevice();
    link_.ForgetDevice();
  }
}

void PresenceWatch::OpenArrivedMouse() {
  for (int i = 0; i < kArrivalPauses; ++i) {
    clock_.SleepMs(kArrivalPauseMs);
    ui_.ProcessMessages();
  }
  if (OpenMouse()) last_outcome_ = flows_.ReadDevInfo(false);
}

Status PresenceWatch::OpenMouse() {
  Status opened = link_.OpenMouse();
  if (!opened) flows_.EnterNoDevice(opened.error());
  return opened;
}

}  // namespace zelt
