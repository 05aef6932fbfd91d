/*
 * Connects the Linux implementations to the platform factories: hidraw for HID access and change
 * notices, a file-backed filter driver under the user data folder, and a lock file in the private
 * runtime folder for mouse ownership.
 */
#include <optional>

#include "device/linux/hidraw_monitor.h"
#include "device/linux/hidraw_transport.h"
#include "device/linux/local_filter_driver.h"
#include "device/platform.h"
#include "util/runtime_folder.h"

namespace zelt {

std::unique_ptr<HidTransport> CreatePlatformTransport() {
  return std::make_unique<HidrawTransport>();
}

namespace {

class HidrawChangeMonitor final : public DeviceChangeMonitor {
 public:
  explicit HidrawChangeMonitor(std::unique_ptr<HidrawMonitor> monitor)
      : monitor_(std::move(monitor)) {}
  int fd() const override { return monitor_->fd(); }
  // Any number of changes collapses into two flags. Every kind other than kAdded counts as a
  // removal, and an empty drain leaves both false.
  DeviceChanges Drain() override {
    DeviceChanges changes;
    for (const HidrawChange& change : monitor_->Drain()) {
      (change.kind == HidrawChange::Kind::kAdded ? changes.arrived : changes.removed) = true;
    }
    return changes;
  }

 private:
  std::unique_ptr<HidrawMonitor> monitor_;
};

}  // namespace

Result<std::unique_ptr<DeviceChangeMonitor>> CreatePlatformDeviceMonitor() {
  auto monitor = HidrawMonitor::Create();
  if (!monitor) return monitor.error();
  return std::unique_ptr<DeviceChangeMonitor>(
      std::make_unique<HidrawChangeMonitor>(std::move(*monitor)));
}

std::unique_ptr<FilterDriverTransport> CreatePlatformFilterDriver() {
  auto folder = LocalFilterDriver::DefaultFolder();
  // No data folder means no filter driver rather than an error.
  if (!folder) return nullptr;
  return std::make_unique<LocalFilterDriver>(*folder);
}

namespace {

// The mouse's lock in the runtime folder; when no private runtime folder can be had, taking the
// mouse fails with the reason.
class RuntimeFolderOwnership final : public DeviceOwnership {
 public:
  // The runtime folder is looked up on each Acquire, not at construction, and emplace replaces the
  // lock of any earlier Acquire. Release before any Acquire does nothing.
  Status Acquire() override {
    auto folder = PrivateRuntimeFolder();
    if (!folder) return Error{"cannot use the mouse", folder.error().Text()};
    owner_.emplace(*folder / "mouse.lock", "the mouse");
    return owner_->Acquire();
  }
  void Release() override {
    if (owner_) owner_->Release();
  }

 private:
  std::optional<LockFileOwnership> owner_;
};

}  // namespace

std::unique_ptr<DeviceOwnership> CreatePlatformDeviceOwnership() {
  return std::make_unique<RuntimeFolderOwnership>();
}

}  // namespace zelt
