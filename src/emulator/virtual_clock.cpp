/*
 * Advances a mutex-guarded virtual time on each sleep and records every pause.
 */
#include "emulator/virtual_clock.h"

namespace zelt {

std::uint64_t VirtualClock::NowMs() {
  std::lock_guard lock(mutex_);
  return now_ms_;
}

void VirtualClock::SleepMs(std::uint32_t ms) {
  std::function<void(std::uint32_t)> observer;
  {
    std::lock_guard lock(mutex_);
    now_ms_ += ms;
    total_ms_ += ms;
    pauses_.push_back(ms);
    // The observer is copied under the lock and called outside it, so it may call back into the
    // clock without deadlocking on the non-recursive mutex.
    observer = observer_;
  }
  if (observer) observer(ms);
}

void VirtualClock::set_pause_observer(std::function<void(std::uint32_t ms)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

std::vector<std::uint32_t> VirtualClock::pauses() const {
  std::lock_guard lock(mutex_);
  return pauses_;
}

std::uint64_t VirtualClock::total_paused_ms() const {
  std::lock_guard lock(mutex_);
  return total_ms_;
}

}  // namespace zelt
