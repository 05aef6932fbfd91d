/*
 * Builds the message for a mouse another process keeps, and takes the lock-file ownership, waiting
 * up to kDeviceHoldWait before failing with that message.
 */
#include "device/device_ownership.h"

namespace zelt {

Error DeviceInUse(const std::string& mouse, const std::filesystem::path& lock_path) {
  return Error{"cannot use " + mouse,
               "another program is using it (it has held " + lock_path.string() + " for over " +
                   WaitText(kDeviceHoldWait) + "); try again when it has finished"};
}

Status LockFileOwnership::Acquire() {
  auto lock = FileLock::Acquire(lock_path_, kDeviceHoldWait, DeviceInUse(mouse_, lock_path_));
  if (!lock) return lock.error();
  // Kept in lock_ until Release, so ownership outlasts this call.
  lock_ = std::move(*lock);
  return Ok();
}

}  // namespace zelt
