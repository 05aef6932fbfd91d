// Feeds outside bytes to the --fault reading as one fault list. Besides running under the
// address checks it holds the reading to the ranges its help text gives (nothing wraps around
// or overflows on the way in), to telling why it refuses, and to the promise that faults given
// at once or one --fault at a time come out the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "emulator/virtual_mouse_faults.h"

namespace {

using zelt::VirtualMouseFaults;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool CountInRange(int count, int max) {
  return count == VirtualMouseFaults::kAlways || (count >= 0 && count <= max);
}

void CheckRanges(const VirtualMouseFaults& faults) {
  constexpr int kBillion = 1'000'000'000;
  Require(faults.busy_polls >= 0 && faults.busy_polls <= 1000);
  for (const auto& [command, count] : faults.error_replies) Require(CountInRange(count, kBillion));
  Require(CountInRange(faults.set_failures, kBillion));
  Require(CountInRange(faults.get_failures, kBillion));
  for (const auto& [address, count] : faults.stuck) {
    Require(address <= 0x7FF);
    Require(CountInRange(count, kBillion));
  }
  Require(CountInRange(faults.vanish_after, kBillion));
  Require(faults.vanish_at_write >= 0 && faults.vanish_at_write <= kBillion);
  Require(CountInRange(faults.back_after_ms, 3'600'000));
  Require(faults.feature_length <= 64);
  Require(faults.extra_interfaces >= 0 && faults.extra_interfaces <= 64);
  if (faults.driver_requests_before_failure) {
    Require(*faults.driver_requests_before_failure >= 0 &&
            *faults.driver_requests_before_failure <= kBillion);
  }
  for (const auto& press : faults.button_presses) {
    Require(press.from_ms <= static_cast<std::uint32_t>(kBillion));
    Require(press.for_ms <= static_cast<std::uint32_t>(kBillion));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view spec(reinterpret_cast<const char*>(data), size);
  const auto parsed = zelt::ParseVirtualMouseFaults(spec);
  if (!parsed) {
    Require(parsed.error().reason.starts_with("bad fault '"));
    return 0;
  }
  const VirtualMouseFaults& faults = *parsed;
  CheckRanges(faults);

  // The same faults given one --fault at a time.
  VirtualMouseFaults one_by_one;
  std::size_t start = 0;
  while (start <= spec.size()) {
    std::size_t end = spec.find(',', start);
    if (end == std::string_view::npos) end = spec.size();
    auto next = zelt::ParseVirtualMouseFaults(spec.substr(start, end - start), one_by_one);
    Require(next.ok());
    one_by_one = std::move(*next);
    start = end + 1;
  }
  Require(one_by_one == faults);
  return 0;
}
