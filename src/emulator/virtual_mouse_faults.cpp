/*
 * Turns the --fault text into VirtualMouseFaults. ParseVirtualMouseFaults splits the text at
 * commas and splits each item at its first '=' into a name and an optional argument. ParseOne then
 * parses each fault with its own range limits into the copy of base, so a later item overrides a
 * single value or adds to a map or list. ConsumeFault is the counter the mouse spends at run time.
 */
#include "emulator/virtual_mouse_faults.h"

#include <iterator>
#include <utility>
#include <vector>

#include "util/hex.h"

namespace zelt {
namespace {

// Always yields at least one part: empty text gives one empty part, and "a::b" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The limit is checked before narrowing, so the cast cannot truncate; on failure out is left
// untouched.
template <typename T>
bool ParseValue(std::string_view text, T& out, std::uint32_t max) {
  auto value = ParseNumber(text);
  if (!value || *value > max) return false;
  out = static_cast<T>(*value);
  return true;
}

// "N" or "all".
bool ParseCount(std::string_view text, int& out) {
  // "all" becomes kAlways, which ConsumeFault never runs down.
  if (text == "all") {
    out = VirtualMouseFaults::kAlways;
    return true;
  }
  return ParseValue(text, out, 1'000'000'000);
}

constexpr std::uint32_t kMaxDriverStuckAddress = 0xFFFFF;

// "ADDR[-END][:N|all]": each address of the range loses its first N writes (all by default).
// `named` counts the addresses the fault lists named so far, repeats included.
template <typename Address>
bool ParseStuck(std::string_view text, std::uint32_t max_address, std::map<Address, int>& stuck,
                std::uint32_t& named) {
  // At most one colon is allowed; without a count, every write to the range is lost.
  auto parts = Split(text, ':');
  int count = VirtualMouseFaults::kAlways;
  if (parts.size() > 2 || (parts.size() == 2 && !ParseCount(parts[1], count))) return false;
  auto range = Split(parts[0], '-');
  std::uint32_t first = 0, last = 0;
  if (range.size() > 2 || !ParseValue(range[0], first, max_address)) return false;
  last = first;
  // Without '-' the range is the single address; a reversed range is rejected.
  if (range.size() == 2 && (!ParseValue(range[1], last, max_address) || last < first)) return false;
  const std::uint32_t size = last - first + 1;
  // Compared by subtraction so the sum cannot overflow. For example, with 65530 already named, a
  // 16-address range is refused; only a range that passes is counted, repeats included.
  if (size > VirtualMouseFaults::kMaxStuckAddressesNamed - named) return false;
  named += size;
  // One walk along the map, not one lookup per address.
  auto at = stuck.lower_bound(static_cast<Address>(first));
  for (std::uint32_t address = first; address <= last; ++address) {
    if (at != stuck.end() && at->first == address) {
      at->second = count;
      ++at;
    } else {
      // Moves past the inserted node, so the iterator again points at the next candidate entry.
      at = std::next(stuck.emplace_hint(at, static_cast<Address>(address), count));
    }
  }
  return true;
}

bool ParseOne(std::string_view name, std::optional<std::string_view> arg,
              VirtualMouseFaults& faults) {
  // Any fault parsed through this wrapper fails when it has no argument.
  auto needs = [&](auto parse) { return arg && parse(*arg); };
  if (name == "busy") {
    return needs([&](std::string_view a) { return ParseValue(a, faults.busy_polls, 1000); });
  }
  if (name == "error") {
    return needs([&](std::string_view a) {
      auto parts = Split(a, ':');
      std::uint8_t command = 0;
      int count = 0;
      // Exactly CMD:COUNT is accepted; naming a command again replaces its count.
      if (parts.size() != 2 || !ParseValue(parts[0], command, 0xFF) || !ParseCount(parts[1], count))
        return false;
      faults.error_replies[command] = count;
      return true;
    });
  }
  if (name == "silent") {
    // Without an argument every command goes silent; with one, a single command is kept, and a
    // later silent=CMD replaces it.
    if (!arg) {
      faults.silent_all = true;
      return true;
    }
    std::uint8_t command = 0;
    if (!ParseValue(*arg, command, 0xFF)) return false;
    faults.silent_command = command;
    return true;
  }
  if (name == "setfail")
    return needs([&](std::string_view a) { return ParseCount(a, faults.set_failures); });
  if (name == "getfail")
    return needs([&](std::string_view a) { return ParseCount(a, faults.get_failures); });
  // These flags take no argument, so "notready=1" falls through and fails; the assignment's value,
  // true, is what gets returned.
  if (name == "notready" && !arg) return faults.not_ready = true;
  if (name == "nodriverflag" && !arg) return faults.no_driver_flag = true;
  if (name == "memtype")
    return needs([&](std::string_view a) { return ParseValue(a, faults.identify_byte3, 0xFF); });
  if (name == "begin")
    return needs([&](std::string_view a) { return ParseValue(a, faults.begin_reply, 0xFF); });
  if (name == "codes") {
    return needs([&](std::string_view a) {
      auto parts = Split(a, ':');
      std::uint8_t vendor = 0, product = 0;
      if (parts.size() != 2 || !ParseValue(parts[0], vendor, 0xFF) ||
          !ParseValue(parts[1], product, 0xFF))
        return false;
      faults.codes = {vendor, product};
      return true;
    });
  }
  if (name == "stuck") {
    return needs([&](std::string_view a) {
      // The mouse's stuck addresses stop at 0x7FF, the end of its 2048 bytes.
      return ParseStuck(a, 0x7FF, faults.stuck, faults.stuck_addresses_named);
    });
  }
  if (name == "driverstuck") {
    return needs([&](std::string_view a) {
      return ParseStuck(a, kMaxDriverStuckAddress, faults.driver_stuck,
                        faults.stuck_addresses_named);
    });
  }
  if (name == "vanish" || name == "vanishwrite") {
    // N, or N:MS for a mouse that comes back MS ms later.
    return needs([&](std::string_view a) {
      auto parts = Split(a, ':');
      // Both names share back_after_ms, so the last return delay read applies to either.
      int& count = name == "vanish" ? faults.vanish_after : faults.vanish_at_write;
      if (parts.size() > 2 || !ParseValue(parts[0], count, 1'000'000'000)) return false;
      // The return delay is capped at one hour.
      return parts.size() == 1 || ParseValue(parts[1], faults.back_after_ms, 3'600'000);
    });
  }
  if (name == "version")
    return needs([&](std::string_view a) { return ParseValue(a, faults.version, 0xFFFF); });
  if (name == "featlen")
    return needs([&](std::string_view a) { return ParseValue(a, faults.feature_length, 64); });
  if (name == "extra")
    return needs([&](std::string_view a) { return ParseValue(a, faults.extra_interfaces, 64); });
  if (name == "driverid")
    return needs([&](std::string_view a) { return ParseValue(a, faults.driver_id, 0xFFFF); });
  if (name == "driverfail") {
    int count = 0;
    // With no argument the count is 0, so the driver fails from its first request.
    if (arg && !ParseValue(*arg, count, 1'000'000'000)) return false;
    faults.driver_requests_before_failure = count;
    return true;
  }
  if (name == "buttons") {
    return needs([&](std::string_view a) {
      // "WORD" held throughout, or "WORD@FROM+FOR" held for FOR ms from FROM ms on.
      std::size_t at = a.find('@');
      // Without '@' this sets the base word; with it, a press is appended, so several presses can
      // add up.
      if (at == std::string_view::npos) return ParseValue(a, faults.buttons, 0xFFFF);
      auto span = Split(a.substr(at + 1), '+');
      VirtualMouseFaults::ButtonPress press;
      if (span.size() != 2 || !ParseValue(a.substr(0, at), press.buttons, 0xFFFF) ||
          !ParseValue(span[0], press.from_ms, 1'000'000'000) ||
          !ParseValue(span[1], press.for_ms, 1'000'000'000))
        return false;
      faults.button_presses.push_back(press);
      return true;
    });
  }
  // An unknown name, or a known one with the wrong argument form, ends up here and fails.
  return false;
}

}  // namespace

// kAlways never runs down. With remaining 2, calls return true, true, then false from then on, and
// any other non-positive value is already spent.
bool ConsumeFault(int& remaining) {
  if (remaining == VirtualMouseFaults::kAlways) return true;
  if (remaining <= 0) return false;
  --remaining;
  return true;
}

Result<VirtualMouseFaults> ParseVirtualMouseFaults(std::string_view spec, VirtualMouseFaults base) {
  for (std::string_view item : Split(spec, ',')) {
    // Empty items are skipped, so doubled or trailing commas are harmless.
    if (item.empty()) continue;
    std::size_t equals = item.find('=');
    // Without '=', substr takes the whole item as the name; splitting at the first '=' lets the
    // argument contain more.
    std::string_view name = item.substr(0, equals);
    std::optional<std::string_view> arg;
    if (equals != std::string_view::npos) arg = item.substr(equals + 1);
    // The first bad item discards every change, since base was taken by value.
    if (!ParseOne(name, arg, base)) {
      return Error{"--fault", "bad fault '" + std::string(item) + "' (see --help)"};
    }
  }
  return base;
}

std::string VirtualMouseFaultHelp() {
  return "    busy=N             every request reads status 0 for its first N polls\n"
         "    error=CMD:N|all    the next N requests of command CMD end with status 0x01\n"
         "    silent[=CMD]       requests (of command CMD) never finish\n"
         "    setfail=N|all      the first N set-feature transfers fail\n"
         "    getfail=N|all      the first N get-feature transfers fail\n"
         "    notready           identify reports the mouse not ready\n"
         "    memtype=BYTE       identify reply byte 3 (0x35 normally; 0 = unknown memory)\n"
         "    begin=BYTE         begin-session reply byte 1 (0xA6 normally)\n"
         "    nodriverflag       identify with 0x5A answers without the driver flag\n"
         "    codes=V:P          vendor and product code stored in memory at 0x36\n"
         "    stuck=ADDR[-END][:N|all]  writes to these addresses are lost (the first N)\n"
         "    vanish=N[:MS]      the mouse disappears after N transfers (and is back MS ms later)\n"
         "    vanishwrite=N[:MS] the mouse disappears at its Nth write-data request (back MS "
         "later)\n"
         "    driverfail[=N]     the filter driver's requests fail (after the first N)\n"
         "    driverstuck=ADDR[-END][:N|all]  the filter driver loses writes to these addresses\n"
         "                       (stuck and driverstuck name at most 65536 addresses in all)\n"
         "    version=N featlen=N extra=N driverid=N buttons=N   identity and status\n"
         "    buttons=N@FROM+FOR the status word holds N for FOR ms from FROM ms after start\n";
}

}  // namespace zelt
