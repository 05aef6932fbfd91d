#include "app/presence_watch.h"

namespace zelt {
namespace {

constexpr int kCountPairs = 5;
constexpr int kStablePairsNeeded = 2;
constexpr int kArrivalPauses = 3;
constexpr std::uint32_t kArrivalPauseMs = 10;

}  // namespace

PresenceWatch::PresenceWatch(DeviceLink& link, ConfigFlows& flows, FlowUi& ui, Clock& clock)
    : link_(link), flows_(flows), ui_(ui), clock_(clock) {}

void PresenceWatch::DevTimerTimer() {
  if (busy_) return;
  busy_ = true;
  int stable_pairs = 0;
  int count = 0;
  // A list that cannot be made counts as no interfaces at all.
  for (int pair = 0; pair < kCountPairs; ++pair) {
    count = link_.CountDevices().value_or(0);
    if (link_.CountDevices().value_or(0) == count) ++stable_pairs;
  }
  if (count != remembered_count_ && stable_pairs >= kStablePairsNeeded) {
    if (count < remembered_count_) {
      // An interface went away: is the mouse still there?
      if (!link_.OpenDevice(link_.vendor_id(), link_.product_id(), link_.version())) {
        flows_.EnterNoDevice();
        link_.ForgetDevice();
      }
    } else if (!link_.has_device()) {
      for (int i = 0; i < kArrivalPauses; ++i) {
        clock_.SleepMs(kArrivalPauseMs);
        ui_.ProcessMessages();
      }
      if (OpenMouse()) last_outcome_ = flows_.ReadDevInfo(false);
    }
    remembered_count_ = count;
  }
  busy_ = false;
}

Status PresenceWatch::OpenMouse() {
  Status opened = link_.OpenMouse();
  if (!opened) flows_.EnterNoDevice();
  return opened;
}

}  // namespace zelt
