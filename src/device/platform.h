#pragma once
// The transports of the platform the program runs on.

#include <memory>

#include "device/device_ownership.h"
#include "device/filter_driver.h"
#include "device/hid_transport.h"
#include "util/result.h"

namespace zelt {

// The system's HID stack; null where this platform has none.
std::unique_ptr<HidTransport> CreatePlatformTransport();
// What a device monitor saw since it was last drained.
struct DeviceChanges {
  bool arrived = false;  // a HID interface came
  bool removed = false;  // a HID interface went

  bool any() const { return arrived || removed; }
  DeviceChanges& operator|=(const DeviceChanges& other) {
    arrived |= other.arrived;
    removed |= other.removed;
    return *this;
  }
};

// Notices of HID devices coming and going, so the presence watch need not count interfaces on a
// timer. The owner waits for fd() to become readable in its event loop and then calls Drain(),
// which never blocks.
class DeviceChangeMonitor {
 public:
  virtual ~DeviceChangeMonitor() = default;
  virtual int fd() const = 0;
  virtual DeviceChanges Drain() = 0;
};

// The system's device monitor, or why there is none (the platform has none, or it cannot be
// started here; the presence watch then counts interfaces instead).
Result<std::unique_ptr<DeviceChangeMonitor>> CreatePlatformDeviceMonitor();

// The filter driver of this platform (on Linux the local stand-in); null where there is none.
std::unique_ptr<FilterDriverTransport> CreatePlatformFilterDriver();

// Who owns the platform's mouse: on Linux a lock in the user's private runtime folder
// (util/runtime_folder.h), so the window and zeltctl take turns. Acquiring it fails, saying why,
// when there is no such folder to be had.
std::unique_ptr<DeviceOwnership> CreatePlatformDeviceOwnership();

}  // namespace zelt
