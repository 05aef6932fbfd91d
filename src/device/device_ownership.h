#pragma once
// One process at a time talks to a mouse, so two programs (the window and zeltctl, two zeltctl
// runs) never interleave their reports and no flow of one runs in the middle of a flow of the
// other. The owner holds a lock every process that can reach the same mouse sees; the link takes
// it for as long as a hold lasts (DeviceLink::HoldDevice).

#include <chrono>
#include <filesystem>
#include <string>

#include "util/file_lock.h"
#include "util/result.h"

namespace zelt {

// How long a process waits for another to finish with the mouse before it gives up.
inline constexpr std::chrono::milliseconds kDeviceHoldWait{10000};

class DeviceOwnership {
 public:
  virtual ~DeviceOwnership() = default;
  // Makes this process the mouse's owner, waiting up to kDeviceHoldWait for another owner to
  // finish; an error that says so when it does not.
  virtual Status Acquire() = 0;
  // Gives the mouse up.
  virtual void Release() = 0;
};

// The message of a mouse another program keeps: "cannot use MOUSE: another program is using it
// (it has held LOCK for over 10 s); try again when it has finished".
Error DeviceInUse(const std::string& mouse, const std::filesystem::path& lock_path);

// Ownership by a lock file: the real mouse's lock in the user's runtime folder.
class LockFileOwnership final : public DeviceOwnership {
 public:
  // `mouse` names the mouse in the message ("the mouse").
  LockFileOwnership(std::filesystem::path lock_path, std::string mouse)
      : lock_path_(std::move(lock_path)), mouse_(std::move(mouse)) {}
  Status Acquire() override;
  void Release() override { lock_.Release(); }

 private:
  std::filesystem::path lock_path_;
  std::string mouse_;
  FileLock lock_;
};

}  // namespace zelt
