/*
 * Serves one filter-driver read or write request against a byte vector the caller keeps. The
 * header is parsed first and the range checked against kMaxDriverMemory, then bytes are copied out
 * of memory or into it.
 */
#include "device/driver_memory.h"

#include <algorithm>
#include <vector>

#include "device/filter_driver.h"

namespace zelt {
Status ServeDriverRequest(std::vector<std::uint8_t>& memory, std::uint32_t code,
                          std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                          bool* changed) {
  if (changed) *changed = false;
  const Error invalid{"filter driver request", "Invalid argument"};
  const auto range = ReadDriverRequestHeader(input);
  if (!range) return invalid;
  const std::uint64_t address = range->address;
  const std::uint64_t length = range->length;
  // The sum is taken in 64 bits, so a 32-bit address plus length cannot wrap: address 0xFFFFFFFF
  // with length 2 gives 0x100000001 and is refused.
  if (address + length > kMaxDriverMemory) return invalid;
  if (code == kDriverReadRequest) {
    if (output.size() != kDriverHeaderSize + length) return invalid;
    // Input and output may be the same buffer: take the header before writing.
    std::vector<std::uint8_t> header(input.begin(), input.begin() + kDriverHeaderSize);
    std::copy(header.begin(), header.end(), output.begin());
    for (std::uint64_t i = 0; i < length; ++i) {
      const std::uint64_t at = address + i;
      // Reading past the stored bytes yields 0 without growing the memory.
      output[kDriverHeaderSize + i] = at < memory.size() ? memory[at] : 0;
    }
    return Ok();
  }
  if (code == kDriverWriteRequest) {
    if (input.size() != kDriverHeaderSize + length) return invalid;
    // The gap is filled with zeros, so a write at 100 into 10 stored bytes leaves bytes 10 to 99
    // zero, as a read of them would have shown.
    if (memory.size() < address + length) memory.resize(address + length, 0);
    std::copy(input.begin() + kDriverHeaderSize, input.end(), memory.begin() + address);
    if (changed) *changed = true;
    return Ok();
  }
  return invalid;
}

}  // namespace zelt
