/*
 * Parses zeltctl's argument list into global options and a command, and holds the command lookup
 * and the global option list. ParseCommandLine reads the leading "--" options, then checks the
 * options that need --virtual, tries every --fault spec, and finds the command by name across all
 * groups. Nothing runs and no file is opened here.
 */
#include "cli/command_line.h"

#include <cstdio>
#include <utility>

#include "emulator/virtual_mouse_faults.h"

namespace zelt::cli {
namespace {

Error Usage(std::string message) { return Error{"usage", std::move(message)}; }

}  // namespace

int Fail(ExitCode code, const std::string& message) {
  std::fprintf(stderr, "zeltctl: %s\n", message.c_str());
  return code;
}

// FindCommand searches the groups in this order, so a name found in two groups resolves to the
// earlier one.
std::vector<std::span<const Command>> CommandGroups() {
  return {ConfigCommands(), SettingCommands(), DeviceCommands(),  TextCommands(),
          MacroCommands(),  FireCommands(),    DesktopCommands(), ShellCommands()};
}

std::span<const GlobalOption> GlobalOptionList() {
  static constexpr GlobalOption kOptions[] = {
      {"--virtual", "use the built-in virtual mouse"},
      {"--virtual=", "use the virtual mouse, its memory kept in this file"},
      {"--virtual-time", "virtual mouse: count the pauses instead of waiting"},
      {"--trace=", "write every feature report to this file"},
      {"--mode=", "eeprom or driver"},
      {"--macro-folder=", "folder of the macro library and the profile files"},
      {"--fault=", "virtual mouse: switch on a fault"},
      {"--help", "print the usage"},
  };
  return kOptions;
}

const Command* FindCommand(std::string_view name) {
  for (auto group : CommandGroups()) {
    for (const auto& command : group) {
      if (command.name == name) return &command;
    }
  }
  return nullptr;
}

Result<CommandLine> ParseCommandLine(std::span<const std::string> arguments) {
  CommandLine line;
  GlobalOptions& options = line.options;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    // The first argument without "--" ends the options. A lone "-h" is only recognised in that
    // place, after the loop.
    if (!arg.starts_with("--")) break;
    // --help returns at once, so options after it are not checked, not even unknown ones.
    if (arg == "--help") {
      line.help = true;
      return line;
    } else if (arg == "--virtual") {
      options.use_virtual = true;
    } else if (arg == "--virtual-time") {
      options.virtual_time = true;
    } else if (arg.starts_with("--virtual=")) {
      options.use_virtual = true;
      // The substring offsets are the prefix lengths: "--virtual=" has 10 characters, so
      // "--virtual=s.bin" keeps "s.bin".
      options.virtual_state = arg.substr(10);
      if (options.virtual_state.empty()) return Usage("--virtual= needs a file");
    } else if (arg.starts_with("--trace=")) {
      options.trace_path = arg.substr(8);
    } else if (arg.starts_with("--mode=")) {
      options.mode = arg.substr(7);
      if (options.mode != "eeprom" && options.mode != "driver") {
        return Usage("--mode takes eeprom or driver");
      }
    } else if (arg.starts_with("--macro-folder=")) {
      options.macro_folder = arg.substr(15);
      if (options.macro_folder.empty()) return Usage("--macro-folder= needs a folder");
    } else if (arg.starts_with("--fault=")) {
      options.faults.emplace_back(arg.substr(8));
    } else {
      return Usage("unknown option " + std::string(arg) + " (see --help)");
    }
  }
  if (i < arguments.size() && arguments[i] == "-h") {
    line.help = true;
    return line;
  }
  if (i >= arguments.size()) return Usage("no command given (see --help)");
  // These checks run after the loop, so option order does not matter: "--fault=x --virtual"
  // passes.
  if (!options.faults.empty() && !options.use_virtual) {
    return Usage("--fault applies to the virtual mouse only; add --virtual");
  }
  if (options.virtual_time && !options.use_virtual) {
    return Usage("--virtual-time applies to the virtual mouse only; add --virtual");
  }
  // A fault the virtual mouse does not know is refused before any command runs.
  VirtualMouseFaults faults;
  for (const std::string& spec : options.faults) {
    // Each spec is folded into the faults read so far. The result only serves to refuse unknown
    // faults; the options keep the raw strings.
    auto read = ParseVirtualMouseFaults(spec, std::move(faults));
    if (!read) return Usage(read.error().reason);
    faults = std::move(*read);
  }
  line.command = FindCommand(arguments[i]);
  if (!line.command) return Usage("unknown command " + arguments[i] + " (see --help)");
  // Everything after the command name goes to the command, including arguments that begin with
  // "--".
  line.args.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
  return line;
}

}  // namespace zelt::cli
