#pragma once
// zeltctl's "macro SUBCOMMAND ..." commands on the PC macro library (macro_library_commands.cpp).

#include <span>
#include <string>

#include "cli/cli.h"

namespace zelt::cli {

int MacroCommand(Context& context, std::span<const std::string> args);

}  // namespace zelt::cli
