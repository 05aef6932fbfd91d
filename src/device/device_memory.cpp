/*
 * Moves blocks between the mouse's memory and caller buffers over a DeviceLink: an address command
 * announces start and length, then one data exchange per chunk carries the bytes, with the
 * progress window updated and window messages pumped along the way. Verified writes wrap the block
 * functions in a VerifiableMemory adapter handed to WriteVerified. OpenSession and CloseSession
 * send the commands that open and close a read or write session.
 */
#include "device/device_memory.h"

#include <algorithm>
#include <array>
#include <string>

#include "util/hex.h"

namespace zelt {
namespace {

// Split a 16-bit value into the low-then-high parameter pair the address commands take.
std::uint8_t Low(std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint8_t High(std::uint16_t value) { return static_cast<std::uint8_t>(value >> 8); }

// Rounds up: a length one byte past a whole number of chunks needs one more exchange, and a length
// of 0 needs none, so only the address command goes out.
unsigned ChunkCount(std::uint16_t length) {
  return static_cast<unsigned>((length + kBytesPerChunk - 1) / kBytesPerChunk);
}

std::string AddressText(std::uint16_t address) { return HexText(address, 3); }

Status ReadBlock(DeviceLink& link, TransferProgress& progress, std::uint16_t address,
                 std::uint16_t length, std::span<std::uint8_t> destination, bool show_progress) {
  // Bytes the transfer never fills, past the length or after a failed chunk, read 0xFF.
  std::fill(destination.begin(), destination.end(), 0xFF);
  if (Status set = link.SendCommand(Command::SetReadAddressCmd, Low(address), High(address),
                                    Low(length), High(length));
      !set) {
    return Error{"read " + AddressText(address), set.error().Text()};
  }
  const unsigned chunks = ChunkCount(length);
  for (unsigned i = 0; i < chunks; ++i) {
    if (show_progress) {
      progress.ShowProgress();
      progress.ProcessMessages();
    }
    const std::size_t offset = i * kBytesPerChunk;
    const auto reply = link.ReadDataCmd();
    if (!reply) {
      // The error names the address of the failing chunk, not the block's start.
      return Error{"read " + AddressText(static_cast<std::uint16_t>(address + offset)),
                   reply.error().Text()};
    }
    const std::size_t count = std::min<std::size_t>(kBytesPerChunk, length - offset);
    // Every chunk is still read from the mouse when the destination is shorter; bytes that do not
    // fit are dropped.
    if (offset < destination.size()) {
      const std::size_t fits = std::min(count, destination.size() - offset);
      std::copy_n(reply->begin(), fits, destination.begin() + offset);
    }
    // Messages are pumped on every chunk even in quiet reads; only the progress window is skipped.
    progress.ProcessMessages();
    if (show_progress) progress.ReportProgress(i + 1, chunks);
  }
  return Ok();
}

}  // namespace

Status ReadMemory(DeviceLink& link, TransferProgress& progress, std::uint16_t address,
                  std::uint16_t length, std::span<std::uint8_t> destination) {
  return ReadBlock(link, progress, address, length, destination, true);
}

Status ReadMemoryQuiet(DeviceLink& link, TransferProgress& progress, std::uint16_t address,
                       std::uint16_t length, std::span<std::uint8_t> destination) {
  return ReadBlock(link, progress, address, length, destination, false);
}

Status WriteMemory(DeviceLink& link, TransferProgress& progress, std::uint16_t address,
                   std::uint16_t length, std::span<const std::uint8_t> source) {
  // Checked before any command is sent, so a short source leaves the mouse untouched.
  if (source.size() < length) {
    return Error{"write " + AddressText(address), "fewer bytes than the length to write"};
  }
  // Not cleared between chunks: a short last chunk carries the previous chunk's tail, which the
  // mouse ignores as it lies past the announced length.
  std::array<std::uint8_t, 7> staging;
  // A first chunk shorter than the six bytes sent is padded with 0xFF.
  staging.fill(0xFF);
  if (Status set = link.SendCommand(Command::SetWriteAddressCmd, Low(address), High(address),
                                    Low(length), High(length));
      !set) {
    return Error{"write " + AddressText(address), set.error().Text()};
  }
  const unsigned chunks = ChunkCount(length);
  for (unsigned i = 0; i < chunks; ++i) {
    progress.ShowProgress();
    progress.ProcessMessages();
    const std::size_t offset = i * kBytesPerChunk;
    const std::size_t count = std::min<std::size_t>(kBytesPerChunk, length - offset);
    std::copy_n(source.begin() + offset, count, staging.begin());
    progress.ProcessMessages();
    // Only the first six staging bytes go out.
    if (Status written = link.WriteDataCmd(
            {staging[0], staging[1], staging[2], staging[3], staging[4], staging[5]});
        !written) {
      return Error{"write " + AddressText(static_cast<std::uint16_t>(address + offset)),
                   written.error().Text()};
    }
    progress.ReportProgress(i + 1, chunks);
  }
  return Ok();
}

namespace {

// The mouse's memory for a verified write: block writes, and block reads with the progress window.
class MouseMemory final : public VerifiableMemory {
 public:
  MouseMemory(DeviceLink& link, TransferProgress& progress) : link_(link), progress_(progress) {}
  // Address and size are narrowed to the 16 bits the block commands carry.
  Status Write(std::uint32_t address, std::span<const std::uint8_t> bytes) override {
    return WriteMemory(link_, progress_, static_cast<std::uint16_t>(address),
                       static_cast<std::uint16_t>(bytes.size()), bytes);
  }
  Status Read(std::uint32_t address, std::span<std::uint8_t> bytes) override {
    return ReadMemory(link_, progress_, static_cast<std::uint16_t>(address),
                      static_cast<std::uint16_t>(bytes.size()), bytes);
  }
  // The same prefix WriteMemory puts on its own errors.
  std::string WriteText(std::uint32_t address) const override {
    return "write " + AddressText(static_cast<std::uint16_t>(address));
  }
  std::string Holder() const override { return "the mouse"; }

 private:
  DeviceLink& link_;
  TransferProgress& progress_;
};

}  // namespace

Status WriteMemoryVerified(DeviceLink& link, TransferProgress& progress, std::uint16_t address,
                           std::uint16_t length, std::span<const std::uint8_t> source) {
  // address + length is computed in int, so a range running past the memory's end is refused
  // rather than wrapping around 16 bits.
  if (source.size() < length || address + length > kDeviceMemorySize) {
    return Error{"write " + AddressText(address), "the bytes do not fit the request"};
  }
  MouseMemory memory(link, progress);
  // Source bytes beyond length are dropped before WriteVerified sees them.
  return WriteVerified(memory, address, source.first(length));
}

Status WriteImageVerified(DeviceLink& link, TransferProgress& progress,
                          std::span<const std::uint8_t, kDeviceMemorySize> image) {
  // The window is shown once before the whole-image write from address 0 begins.
  progress.ShowProgress();
  return WriteMemoryVerified(link, progress, 0, static_cast<std::uint16_t>(kDeviceMemorySize),
                             image);
}

SessionStart OpenSession(DeviceLink& link) {
  SessionStart start;
  Report begin_reply{};
  // Byte 1 of the begin reply is kept whether or not the exchange succeeded, left for the caller
  // to check against 0xA6.
  start.begun = link.SendCommand(Command::BeginSessionCmd, begin_reply).ok();
  start.begin_reply = begin_reply[1];
  // A failed step returns with the later fields at their defaults; identify runs only after a
  // successful begin.
  if (!start.begun) return start;
  start.identified = link.SendCommand(Command::IdentifyCmd, start.identify_reply).ok();
  if (!start.identified) return start;
  start.signature_ok = start.identify_reply[1] == kIdentifySignature;
  start.ready = (start.identify_reply[2] & kReadyFlag) != 0;
  start.memory_type = MemoryTypeCode(start.identify_reply[3]);
  return start;
}

Status CloseSession(DeviceLink& link) {
  Status reloaded = link.SendCommand(Command::SystemReloadCmd);
  Status ended = link.SendCommand(Command::EndSessionCmd);
  // End session is sent even when the reload fails, and the reload's error is returned ahead of
  // the end's.
  return reloaded ? ended : reloaded;
}

}  // namespace zelt
