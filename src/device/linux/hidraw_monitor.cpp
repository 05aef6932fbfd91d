#include "device/linux/hidraw_monitor.h"

#include <libudev.h>

#include <cerrno>
#include <system_error>

namespace zelt {
namespace {

Error SystemError(const char* call, int err) {
  return Error{call, std::generic_category().message(err)};
}

// The udev daemon's events when it runs: they come after its rules gave the node its access
// rights. Without a daemon (a minimal system, a container, a test machine) nobody would send
// those, so the kernel's own events are taken instead.
const char* EventSource(struct udev* udev) {
  struct udev_queue* queue = udev_queue_new(udev);
  const bool daemon_runs = queue && udev_queue_get_udev_is_active(queue) > 0;
  if (queue) udev_queue_unref(queue);
  return daemon_runs ? "udev" : "kernel";
}

}  // namespace

std::optional<HidrawChange> HidrawChangeFromEvent(std::string_view action, const char* devnode,
                                                  std::string_view sysname) {
  HidrawChange change;
  if (action == "add") {
    change.kind = HidrawChange::Kind::kAdded;
  } else if (action == "remove") {
    change.kind = HidrawChange::Kind::kRemoved;
  } else {
    return std::nullopt;
  }
  if (devnode && *devnode) {
    change.path = devnode;
  } else if (!sysname.empty()) {
    change.path = "/dev/" + std::string(sysname);
  } else {
    return std::nullopt;
  }
  return change;
}

Result<std::unique_ptr<HidrawMonitor>> HidrawMonitor::Create() {
  errno = 0;
  struct udev* udev = udev_new();
  if (!udev) return SystemError("udev_new", errno ? errno : ENOMEM);
  errno = 0;
  struct udev_monitor* monitor = udev_monitor_new_from_netlink(udev, EventSource(udev));
  if (!monitor) {
    const int err = errno ? errno : EPROTONOSUPPORT;
    udev_unref(udev);
    return SystemError("udev_monitor_new_from_netlink", err);
  }
  // libudev returns negative error numbers from here on.
  auto fail = [&](const char* call, int negative_error) -> Result<std::unique_ptr<HidrawMonitor>> {
    udev_monitor_unref(monitor);
    udev_unref(udev);
    return SystemError(call, -negative_error);
  };
  if (int r = udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr); r < 0) {
    return fail("udev_monitor_filter_add_match_subsystem_devtype", r);
  }
  if (int r = udev_monitor_enable_receiving(monitor); r < 0) {
    return fail("udev_monitor_enable_receiving", r);
  }
  int fd = udev_monitor_get_fd(monitor);
  if (fd < 0) return fail("udev_monitor_get_fd", fd);
  return std::unique_ptr<HidrawMonitor>(new HidrawMonitor(udev, monitor, fd));
}

HidrawMonitor::HidrawMonitor(struct udev* udev, struct udev_monitor* monitor, int fd)
    : udev_(udev), monitor_(monitor), fd_(fd) {}

HidrawMonitor::~HidrawMonitor() {
  udev_monitor_unref(monitor_);
  udev_unref(udev_);
}

int HidrawMonitor::fd() const { return fd_; }

std::vector<HidrawChange> HidrawMonitor::Drain() {
  std::vector<HidrawChange> changes;
  // The monitor's socket is non-blocking: receiving returns null once nothing is pending.
  while (struct udev_device* device = udev_monitor_receive_device(monitor_)) {
    const char* action = udev_device_get_action(device);
    const char* sysname = udev_device_get_sysname(device);
    if (auto change = HidrawChangeFromEvent(action ? action : "", udev_device_get_devnode(device),
                                            sysname ? sysname : "")) {
      changes.push_back(std::move(*change));
    }
    udev_device_unref(device);
  }
  return changes;
}

}  // namespace zelt
