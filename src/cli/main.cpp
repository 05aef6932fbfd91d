// zeltctl: the command-line twin of the configuration utility.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/command_line.h"

namespace zelt::cli {

namespace {

// Prints the global options with the virtual mouse's fault help spliced in at the %s, then one
// line for each command of every command group, in group order.
void PrintHelp() {
  std::printf(
      "usage: zeltctl [GLOBAL OPTIONS] COMMAND [ARGUMENTS]\n"
      "\n"
      "Global options:\n"
      "  --virtual[=STATE]  use the built-in virtual mouse instead of a real one; STATE is a file\n"
      "                     with its 2048 bytes of memory (created from built-in image 1 when\n"
      "                     missing, written back when the command ends; the virtual filter\n"
      "                     driver's memory is kept in STATE.driver)\n"
      "  --virtual-time     virtual mouse only: the protocol's pauses are counted, not waited\n"
      "  --trace=FILE       write every feature report to FILE: '> ' and the 8 bytes sent,\n"
      "                     '< ' and the 8 bytes received, as lower-case hex pairs; a transfer\n"
      "                     that fails is marked with ' !' at the end of its line\n"
      "  --mode=MODE        eeprom (the configuration lives in the mouse) or driver (driver-only\n"
      "                     mode: it lives in the filter driver); default: the Ap_Mode setting\n"
      "  --macro-folder=DIR folder of the macro library, the reset files, driver-mode files and\n"
      "                     the driver-mode state file; default: the Path setting, else\n"
      "                     ~/.local/share/zelt507k\n"
      "  --fault=SPEC       virtual mouse only: switch on faults (repeatable, or comma-separated)\n"
      "%s"
      "\n"
      "Numbers are decimal or 0x-prefixed hexadecimal. Exit codes: 0 done, 1 device or protocol\n"
      "failure, 2 usage, 3 file.\n"
      "\n"
      "Commands:\n",
      VirtualMouseFaultHelp().c_str());
  for (auto group : CommandGroups()) {
    for (const auto& command : group) {
      // The name and usage are padded to 32 columns; a longer head is not cut, it only pushes its
      // summary further right.
      std::string head = std::string(command.name) + " " + std::string(command.usage);
      std::printf("  %-32s %s\n", head.c_str(), std::string(command.summary).c_str());
    }
  }
}

}  // namespace

int Main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto line = ParseCommandLine(arguments);
  // A command line that does not parse ends the run with the usage exit code before any command or
  // session exists.
  if (!line) return Fail(kExitUsage, line.error().reason);
  if (line->help) {
    PrintHelp();
    return kExitOk;
  }
  Context context;
  context.options = std::move(line->options);
  context.args = std::move(line->args);
  // The command gets the context's own copy of the arguments; any session it needs is made lazily
  // through the context.
  int code = line->command->run(context, context.args);
  // Only a command that opened a session leaves one to finish. A failing finish is reported as a
  // file error but replaces the exit code only when the command itself succeeded, so a command's
  // own failure code is kept.
  if (context.session) {
    if (Status finished = context.session->Finish(); !finished) {
      int finish_code = Fail(kExitFile, finished.error().Text());
      if (code == kExitOk) code = finish_code;
    }
  }
  // Flushing shows now whether the trace could be written; the file itself is closed by the
  // context's destructor after the session is gone.
  if (context.trace && std::fflush(context.trace) != 0) {
    int trace_code = Fail(kExitFile, "cannot write the trace file " + context.options.trace_path);
    if (code == kExitOk) code = trace_code;
  }
  return code;
}

}  // namespace zelt::cli

int main(int argc, char** argv) { return zelt::cli::Main(argc, argv); }
