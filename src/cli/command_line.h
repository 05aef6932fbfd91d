#pragma once
// zeltctl's command line read without running anything: the global options, checked, and the
// command with its own arguments.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "util/result.h"

namespace zelt::cli {

struct CommandLine {
  GlobalOptions options;
  bool help = false;                 // --help or -h came before any command
  const Command* command = nullptr;  // set unless `help`
  std::vector<std::string> args;     // the command's own arguments
};

// Reads `arguments` (the program name left out): global options up to the first argument that
// does not begin with "--", which names the command. Options that need the virtual mouse without
// --virtual, a --fault the virtual mouse does not know, an unknown option or command are usage
// errors whose reason is the message to print.
Result<CommandLine> ParseCommandLine(std::span<const std::string> arguments);

// The command of this name, or null.
const Command* FindCommand(std::string_view name);

}  // namespace zelt::cli
