#pragma once
// The virtual mouse kept in a state file between runs: its 2048 bytes in STATE, its filter
// driver's memory in STATE.driver. Several processes given the same file share one mouse as they
// would share a real one: one owner at a time (the lock STATE.lock), and each owner starts from
// what the file holds, so nothing another process wrote is lost. When the owner lets go, the
// memory is written back only if it changed (or the file is not there yet): a process that only
// read the mouse never writes its copy over another's change.

#include <filesystem>
#include <optional>
#include <vector>

#include "config/config_image.h"
#include "device/device_ownership.h"
#include "util/file_lock.h"
#include "util/result.h"

namespace zelt {

class VirtualMouse;
class VirtualFilterDriver;

// What a state file and its driver file hold; nothing for a file that is not there.
struct VirtualState {
  std::optional<DataBuf> memory;
  std::optional<std::vector<std::uint8_t>> driver_memory;
};

// Reads STATE and STATE.driver. An error when one is there but is not a readable regular file,
// when STATE does not hold exactly 2048 bytes, or when STATE.driver is larger than the driver
// memory.
Result<VirtualState> ReadVirtualState(const std::filesystem::path& state_path);

// STATE.driver.
std::filesystem::path VirtualDriverStatePath(const std::filesystem::path& state_path);

class VirtualStateFile final : public DeviceOwnership {
 public:
  VirtualStateFile(std::filesystem::path state_path, VirtualMouse& mouse,
                   VirtualFilterDriver& driver);

  // Takes STATE.lock, then loads the mouse and the driver from the files.
  Status Acquire() override;
  // Writes back what changed and lets the lock go. A write that fails is kept for
  // TakeWriteError.
  void Release() override;

  // The first state file that could not be written back since the last call.
  std::optional<Error> TakeWriteError();

 private:
  std::filesystem::path state_path_;
  VirtualMouse& mouse_;
  VirtualFilterDriver& driver_;
  FileLock lock_;
  // As loaded by the owner, to tell what changed.
  DataBuf loaded_memory_{};
  std::vector<std::uint8_t> loaded_driver_memory_;
  bool memory_file_missing_ = false;
  std::optional<Error> write_error_;
};

}  // namespace zelt
