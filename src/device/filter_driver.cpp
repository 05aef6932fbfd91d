/*
 * Builds and parses the 8-byte little-endian request header and turns interface paths to and from
 * a four-hex-digit driver id. It also wraps the two control requests as read and write calls.
 * DriverRead puts the header and room for the bytes in one zeroed buffer, passed as both input and
 * output; DriverWrite appends the bytes to the header. DriverMemory adapts a handle to
 * VerifiableMemory, so DriverWriteVerified reuses WriteVerified's write, read-back and repair.
 */
#include "device/filter_driver.h"

#include <algorithm>

#include "device/verified_write.h"
#include "util/hex.h"

namespace zelt {
namespace {

// Least significant byte first: 0x00001234 is stored as 34 12 00 00.
void PutLittleEndian32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Inverse of PutLittleEndian32: bytes 34 12 00 00 give 0x00001234.
std::uint32_t GetLittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::optional<std::uint16_t> DriverIdFromPath(std::string_view path) {
  constexpr std::size_t kFirst = 54;  // position 55 counting from 1
  if (path.size() < kFirst + 4) return std::nullopt;
  std::uint16_t id = 0;
  // Digits go in most significant first: "0A1F" gives ((0*16+10)*16+1)*16+15 = 0x0A1F. Characters
  // after these four are not looked at.
  for (std::size_t i = kFirst; i < kFirst + 4; ++i) {
    int digit = HexDigitValue(path[i]);
    if (digit < 0) return std::nullopt;
    id = static_cast<std::uint16_t>(id * 16 + digit);
  }
  return id;
}

std::string MakeDriverInterfacePath(std::string_view name, std::uint16_t driver_id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string path(name.substr(0, 54));
  // Cutting to 54 and then padding puts the id at index 54 whatever the name's length, where
  // DriverIdFromPath reads it back.
  path.resize(54, '#');
  // Shifts 12, 8, 4 and 0 take the nibbles from the top, so id 0x0A1F gives "0A1F".
  for (int shift = 12; shift >= 0; shift -= 4) path += kDigits[(driver_id >> shift) & 0xF];
  return path;
}

std::optional<DriverRequestRange> ReadDriverRequestHeader(std::span<const std::uint8_t> buffer) {
  // A longer buffer is fine; only its first 8 bytes are read.
  if (buffer.size() < kDriverHeaderSize) return std::nullopt;
  return DriverRequestRange{GetLittleEndian32(buffer.data()), GetLittleEndian32(buffer.data() + 4)};
}

std::vector<std::uint8_t> DriverRequestHeader(std::uint32_t address, std::uint32_t length) {
  std::vector<std::uint8_t> header(kDriverHeaderSize);
  PutLittleEndian32(header.data(), address);
  PutLittleEndian32(header.data() + 4, length);
  return header;
}

Status DriverRead(DriverHandle& driver, std::uint32_t address,
                  std::span<std::uint8_t> destination) {
  std::vector<std::uint8_t> buffer =
      DriverRequestHeader(address, static_cast<std::uint32_t>(destination.size()));
  // These zeros are what destination gets for bytes a failed request did not fill.
  buffer.resize(kDriverHeaderSize + destination.size(), 0);
  Status done = driver.Control(kDriverReadRequest, buffer, buffer);
  // Copied even when Control failed, so destination always holds the buffer's bytes.
  std::copy(buffer.begin() + kDriverHeaderSize, buffer.end(), destination.begin());
  return done;
}

Status DriverWrite(DriverHandle& driver, std::uint32_t address,
                   std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> buffer =
      DriverRequestHeader(address, static_cast<std::uint32_t>(bytes.size()));
  buffer.insert(buffer.end(), bytes.begin(), bytes.end());
  // The write request returns nothing, so no output buffer is given.
  return driver.Control(kDriverWriteRequest, buffer, {});
}

namespace {

class DriverMemory final : public VerifiableMemory {
 public:
  explicit DriverMemory(DriverHandle& driver) : driver_(driver) {}
  Status Write(std::uint32_t address, std::span<const std::uint8_t> bytes) override {
    return DriverWrite(driver_, address, bytes);
  }
  Status Read(std::uint32_t address, std::span<std::uint8_t> bytes) override {
    return DriverRead(driver_, address, bytes);
  }
  std::string WriteText(std::uint32_t address) const override {
    return "filter driver write " + HexText(address, 4);
  }
  std::string Holder() const override { return "the filter driver"; }

 private:
  DriverHandle& driver_;
};

}  // namespace

Status DriverWriteVerified(DriverHandle& driver, std::uint32_t address,
                           std::span<const std::uint8_t> bytes) {
  // DriverMemory holds only a reference, so it must not outlive this call.
  DriverMemory memory(driver);
  return WriteVerified(memory, address, bytes);
}

}  // namespace zelt
