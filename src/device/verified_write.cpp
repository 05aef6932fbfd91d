/*
 * Runs the write, read-back and per-byte repair of a verified write against any VerifiableMemory.
 */
#include "device/verified_write.h"

#include <vector>

#include "util/hex.h"

namespace zelt {

Status WriteVerified(VerifiableMemory& memory, std::uint32_t address,
                     std::span<const std::uint8_t> bytes) {
  // A failed first write is returned as is, and an empty span has nothing to verify.
  if (Status written = memory.Write(address, bytes); !written || bytes.empty()) return written;
  std::vector<std::uint8_t> read_back(bytes.size(), 0xFF);
  std::vector<std::size_t> differing;
  const auto read_and_compare = [&]() -> Status {
    if (Status read = memory.Read(address, read_back); !read) return read;
    differing.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (read_back[i] != bytes[i]) differing.push_back(i);
    }
    return Ok();
  };
  if (Status read = read_and_compare(); !read) return read;
  // Example: four bytes at 0x100 with byte 2 read back wrong. Pass one rewrites 0x102 alone and
  // reads all four again, and the loop ends early once nothing differs.
  for (int pass = 0; pass < kRepairPasses && !differing.empty(); ++pass) {
    for (std::size_t i : differing) {
      const auto at = static_cast<std::uint32_t>(address + i);
      if (Status repaired = memory.Write(at, bytes.subspan(i, 1)); !repaired) return repaired;
    }
    if (Status read = read_and_compare(); !read) return read;
  }
  if (differing.empty()) return Ok();
  // The report uses the last read-back, so it names what the first stubborn byte holds now.
  const std::size_t first = differing.front();
  const std::size_t count = differing.size();
  return Error{memory.WriteText(static_cast<std::uint32_t>(address + first)),
               memory.Holder() + " keeps " + HexText(read_back[first], 2) + " where " +
                   HexText(bytes[first], 2) + " was written, after " +
                   std::to_string(kRepairPasses) + " rewrites (" + std::to_string(count) +
                   (count == 1 ? " byte" : " bytes") + " did not take)",
               ErrorKind::kNotTaken};
}

}  // namespace zelt
