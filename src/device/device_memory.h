#pragma once
// Block transfers between the mouse's 2048-byte memory and the host: an address command names the
// address and length once, then six bytes move per exchange. Also the whole-image write with
// read-back and repair, and the command bracket that every access sits in.

#include <cstdint>
#include <span>

#include "device/device_link.h"
#include "device/transfer_progress.h"
#include "device/verified_write.h"
#include "util/result.h"

namespace zelt {

inline constexpr std::size_t kDeviceMemorySize = 2048;
inline constexpr std::size_t kBytesPerChunk = 6;

// Fills all of `destination` with 0xFF, then reads `length` bytes from `address` into its start
// (never more than it holds), showing the progress window before each chunk. The read ends at
// the first chunk the mouse does not deliver (its bytes and all after it stay 0xFF) or when the
// address command is refused; either is an error, and the bytes are not the mouse's.
[[nodiscard]] Status ReadMemory(DeviceLink& link, TransferProgress& progress, std::uint16_t address,
                                std::uint16_t length, std::span<std::uint8_t> destination);
// The same without the progress window.
[[nodiscard]] Status ReadMemoryQuiet(DeviceLink& link, TransferProgress& progress,
                                     std::uint16_t address, std::uint16_t length,
                                     std::span<std::uint8_t> destination);

// Writes the first `length` bytes of `source` to `address`, showing the progress window before
// each chunk. The mouse does not advance its address over a refused chunk, so the write ends at
// the first chunk that is not accepted: writing on would put every later chunk six bytes early.
// An error then, when the address command was refused, or when `source` is shorter than `length`
// (then nothing is sent).
[[nodiscard]] Status WriteMemory(DeviceLink& link, TransferProgress& progress,
                                 std::uint16_t address, std::uint16_t length,
                                 std::span<const std::uint8_t> source);

// Writes the first `length` bytes of `source` to `address`, then reads them back (showing the
// progress window) and repairs each differing byte alone, as WriteVerified does. An error when a
// transfer failed on the way; of kind kNotTaken, naming the first address, when bytes still
// differ after the repair passes.
[[nodiscard]] Status WriteMemoryVerified(DeviceLink& link, TransferProgress& progress,
                                         std::uint16_t address, std::uint16_t length,
                                         std::span<const std::uint8_t> source);

// All 2048 bytes of `image` to address 0, verified as above.
[[nodiscard]] Status WriteImageVerified(DeviceLink& link, TransferProgress& progress,
                                        std::span<const std::uint8_t, kDeviceMemorySize> image);

// What the opening commands of a session found out.
struct SessionStart {
  bool begun = false;            // BeginSessionCmd answered 0xCC
  std::uint8_t begin_reply = 0;  // its reply byte 1 (0xA6 expected in driver-only flows)
  bool identified = false;       // IdentifyCmd answered 0xCC
  bool signature_ok = false;     // identify reply byte 1 is 0xAA
  bool ready = false;            // identify reply byte 2, bit 2
  std::uint8_t memory_type = 0;  // identify reply byte 3 mapped; 0 when unknown
  Report identify_reply{};

  // The flow may go on to its checks and transfers (and must then close the session).
  bool usable() const { return begun && identified && signature_ok; }
  // Reads and whole-area writes need the ready flag and a known memory type.
  bool memory_readable() const { return ready && memory_type != 0; }
};

// BeginSessionCmd, then IdentifyCmd with no parameters (skipped when the first failed).
SessionStart OpenSession(DeviceLink& link);
// SystemReloadCmd, then EndSessionCmd (sent even when the first failed).
Status CloseSession(DeviceLink& link);

}  // namespace zelt
