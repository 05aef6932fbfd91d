#pragma once
// Faults and variations the virtual mouse can be told to show, and their text form for --fault.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace zelt {

struct VirtualMouseFaults {
  static constexpr int kAlways = -1;

  int busy_polls = 0;                          // status 0 for the first N polls of every request
  std::map<std::uint8_t, int> error_replies;   // command -> requests answered with status 0x01
  bool silent_all = false;                     // no request is ever finished
  std::optional<std::uint8_t> silent_command;  // requests of this command are never finished
  int set_failures = 0;                        // set-feature transfers that fail (kAlways: all)
  int get_failures = 0;                        // get-feature transfers that fail (kAlways: all)
  bool not_ready = false;                      // identify reports the ready flag clear
  std::uint8_t identify_byte3 = 0x35;          // memory type as the identify reply carries it
  std::uint8_t begin_reply = 0xA6;             // begin-session reply byte 1
  bool no_driver_flag = false;                 // identify's 0x5A forms answer without bit 5
  std::map<std::uint16_t, int> stuck;          // address -> writes that are lost (kAlways: all)
  int vanish_after = kAlways;  // transfers until the mouse disappears (kAlways: never)
  int vanish_at_write = 0;     // the mouse disappears at its Nth write-data request (0: never)
  // A vanished mouse comes back this many ms later by its clock (kAlways: it stays away); once
  // back, it stays.
  int back_after_ms = kAlways;
  std::optional<std::pair<std::uint8_t, std::uint8_t>> codes;  // vendor, product code in memory
  std::uint16_t version = 0x0104;
  std::uint16_t feature_length = 8;
  int extra_interfaces = 0;  // other HID interfaces present beside the mouse
  std::uint16_t driver_id = 0x5A30;
  // The virtual filter driver fails every request after this many (nothing: it never fails).
  std::optional<int> driver_requests_before_failure;
  // Driver memory address -> writes to it that the virtual filter driver loses (kAlways: all).
  std::map<std::uint32_t, int> driver_stuck;
  std::uint16_t buttons = 0;  // button status word
  // Buttons held for a while: the word is `buttons` during [from_ms, from_ms + for_ms) of the
  // mouse's clock, counted from when the clock was given to it; such presses add to `buttons`.
  struct ButtonPress {
    std::uint16_t buttons = 0;
    std::uint32_t from_ms = 0;
    std::uint32_t for_ms = 0;
    bool operator==(const ButtonPress&) const = default;
  };
  std::vector<ButtonPress> button_presses;
  // Stuck and driver-stuck addresses the fault lists read into this named so far, repeats
  // counted. Reading costs a step per address named, so the lists may name at most
  // kMaxStuckAddressesNamed in all: reading any list stays quick, however long.
  static constexpr std::uint32_t kMaxStuckAddressesNamed = 0x10000;
  std::uint32_t stuck_addresses_named = 0;

  bool operator==(const VirtualMouseFaults&) const = default;
};

// Counts one use of a fault limited to `remaining` uses (kAlways: unlimited); true while it
// still applies.
bool ConsumeFault(int& remaining);

// Reads one comma-separated fault list ("busy=2,error=5:3") on top of `base`, the faults of the
// lists read before it. A fault not understood is an error whose reason names it:
// "bad fault 'busy=x' (see --help)".
Result<VirtualMouseFaults> ParseVirtualMouseFaults(std::string_view spec,
                                                   VirtualMouseFaults base = {});

// The --fault syntax, one line per fault, for help texts.
std::string VirtualMouseFaultHelp();

}  // namespace zelt
