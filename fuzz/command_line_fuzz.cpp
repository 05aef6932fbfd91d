// Feeds outside bytes to zeltctl's command-line reading as its arguments (separated by zero
// bytes), through the call the program makes before anything runs. Besides running under the
// address checks it holds the reading to its promises: a usage error says why; a command line
// that is taken names a command with exactly the arguments that follow it, and never lets a
// virtual-mouse option or an unknown fault through without --virtual.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "emulator/virtual_mouse_faults.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  const auto line = zelt::cli::ParseCommandLine(arguments);
  if (!line) {
    Require(!line.error().reason.empty());
    return 0;
  }
  if (line->help) {
    Require(line->command == nullptr);
    return 0;
  }
  Require(line->command != nullptr);
  Require(line->args.size() < arguments.size());
  const auto first_arg = arguments.end() - static_cast<std::ptrdiff_t>(line->args.size());
  Require(std::equal(line->args.begin(), line->args.end(), first_arg));
  Require(*(first_arg - 1) == line->command->name);

  const zelt::cli::GlobalOptions& options = line->options;
  Require(options.mode.empty() || options.mode == "eeprom" || options.mode == "driver");
  Require(options.use_virtual || (options.faults.empty() && !options.virtual_time));
  zelt::VirtualMouseFaults faults;
  for (const std::string& spec : options.faults) {
    auto read = zelt::ParseVirtualMouseFaults(spec, std::move(faults));
    Require(read.ok());
    faults = std::move(*read);
  }
  return 0;
}
