#include "emulator/virtual_state_file.h"

#include <algorithm>
#include <string>

#include "device/driver_memory.h"
#include "emulator/virtual_filter_driver.h"
#include "emulator/virtual_mouse.h"
#include "util/file_io.h"

namespace zelt {
namespace {

// The bytes of a state file, at most `limit`; nothing when there is no such file. Anything else
// that is there and is not a readable regular file is an error.
Result<std::optional<std::vector<std::uint8_t>>> ReadStateFile(const std::filesystem::path& path,
                                                               std::size_t limit) {
  const auto kind = InspectPath(path);
  if (!kind) return kind.error();
  if (*kind == PathKind::kMissing) return std::optional<std::vector<std::uint8_t>>();
  auto bytes = ReadFileBytes(path, limit);
  if (!bytes) return bytes.error();
  return std::optional(std::move(*bytes));
}

}  // namespace

std::filesystem::path VirtualDriverStatePath(const std::filesystem::path& state_path) {
  std::filesystem::path path = state_path;
  path += ".driver";
  return path;
}

Result<VirtualState> ReadVirtualState(const std::filesystem::path& state_path) {
  VirtualState state;
  // One byte more than the memory, to tell a file that is too long.
  auto bytes = ReadStateFile(state_path, kImageSize + 1);
  if (!bytes) return bytes.error();
  if (*bytes) {
    if ((*bytes)->size() != kImageSize) {
      return Error{"virtual mouse state", state_path.string() + " must hold exactly 2048 bytes"};
    }
    DataBuf memory{};
    std::copy((*bytes)->begin(), (*bytes)->end(), memory.begin());
    state.memory = memory;
  }
  const std::filesystem::path driver_path = VirtualDriverStatePath(state_path);
  auto driver_bytes = ReadStateFile(driver_path, kMaxDriverMemory + 1);
  if (!driver_bytes) return driver_bytes.error();
  if (*driver_bytes) {
    if ((*driver_bytes)->size() > kMaxDriverMemory) {
      return Error{"virtual mouse state", driver_path.string() +
                                              " is larger than the driver memory (" +
                                              std::to_string(kMaxDriverMemory) + " bytes)"};
    }
    state.driver_memory = std::move(**driver_bytes);
  }
  return state;
}

VirtualStateFile::VirtualStateFile(std::filesystem::path state_path, VirtualMouse& mouse,
                                   VirtualFilterDriver& driver)
    : state_path_(std::move(state_path)), mouse_(mouse), driver_(driver) {}

Status VirtualStateFile::Acquire() {
  const std::filesystem::path lock_path = LockPathOf(state_path_);
  auto lock =
      FileLock::Acquire(lock_path, kDeviceHoldWait,
                        DeviceInUse("the virtual mouse " + state_path_.string(), lock_path));
  if (!lock) return lock.error();
  auto state = ReadVirtualState(state_path_);
  if (!state) return state.error();
  // A missing file leaves the mouse as this process made it (built-in image 1, or its own
  // memory); the owner's release then writes the file.
  if (state->memory) mouse_.LoadMemory(*state->memory);
  memory_file_missing_ = !state->memory;
  driver_.set_memory(state->driver_memory.value_or(std::vector<std::uint8_t>{}));
  loaded_memory_ = mouse_.memory();
  loaded_driver_memory_ = driver_.memory();
  lock_ = std::move(*lock);
  return Ok();
}

void VirtualStateFile::Release() {
  if (!lock_.held()) return;
  auto keep_error = [this](Status written) {
    if (!written && !write_error_) write_error_ = written.error();
  };
  const DataBuf memory = mouse_.memory();
  if (memory_file_missing_ || memory != loaded_memory_) {
    keep_error(WriteFileAtomic(state_path_, memory));
  }
  const std::vector<std::uint8_t> driver_memory = driver_.memory();
  if (driver_memory != loaded_driver_memory_) {
    keep_error(WriteFileAtomic(VirtualDriverStatePath(state_path_), driver_memory));
  }
  lock_.Release();
}

std::optional<Error> VirtualStateFile::TakeWriteError() { return std::exchange(write_error_, {}); }

}  // namespace zelt
