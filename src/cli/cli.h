#pragma once
// zeltctl's shared frame: global options, exit codes, the application session every command that
// talks to the mouse runs in, and the command table. Each group of commands lives in its own file
// and hands its table to main.

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_session.h"
#include "cli/console_ui.h"

namespace zelt::cli {

enum ExitCode : int {
  kExitOk = 0,
  kExitDevice = 1,  // the mouse, the link or the protocol failed
  kExitUsage = 2,   // the command line is wrong
  kExitFile = 3,    // a file could not be read or written, or its content is unusable
};

struct GlobalOptions {
  bool use_virtual = false;
  bool virtual_time = false;  // pauses are counted, not waited
  std::string virtual_state;  // empty: a fresh virtual mouse that is not kept
  std::string trace_path;
  std::vector<std::string> faults;
  std::string mode;          // "eeprom" or "driver"; empty: as the settings say (Ap_Mode)
  std::string macro_folder;  // empty: the Path setting, else the per-user data folder
};

struct Context {
  ~Context();

  GlobalOptions options;
  // The command's own arguments (some name files it reads or writes).
  std::vector<std::string> args;
  ConsoleUi ui;
  // Made by the first command that needs the mouse; its virtual state is saved when main ends.
  std::unique_ptr<AppSession> session;
  std::FILE* trace = nullptr;
};

// The session the global options ask for, made on first use. Null with `code` set and the reason
// printed when a fault is malformed or a state or trace file cannot be used; a trace file that is
// a symbolic link to a regular file, or a file the run reads or writes, is refused (2) before
// anything is written.
AppSession* Session(Context& context, int& code);
// The same, with its macro folder made when it is missing; null with `code` set (3) and the
// reason printed when the folder is not a folder or cannot be made.
AppSession* SessionWithMacroFolder(Context& context, int& code);

struct Command {
  std::string_view name;
  std::string_view usage;    // arguments after the name, e.g. "ADDRESS LENGTH"
  std::string_view summary;  // one line for --help
  int (*run)(Context& context, std::span<const std::string> args);
};

// Prints "zeltctl: <message>" on stderr and returns `code`.
int Fail(ExitCode code, const std::string& message);

std::span<const Command> DeviceCommands();   // device_commands.cpp
std::span<const Command> TextCommands();     // text_commands.cpp
std::span<const Command> MacroCommands();    // macro_commands.cpp
std::span<const Command> ConfigCommands();   // config_commands.cpp
std::span<const Command> SettingCommands();  // settings_commands.cpp
std::span<const Command> FireCommands();     // fire_commands.cpp
std::span<const Command> DesktopCommands();  // desktop_commands.cpp
std::span<const Command> ShellCommands();    // shell_commands.cpp

// Every command group, in the order --help lists them (main.cpp).
std::vector<std::span<const Command>> CommandGroups();

// The global options, for the shell completions; "=" ends the name of one that takes a value.
struct GlobalOption {
  std::string_view name;
  std::string_view summary;
};
std::span<const GlobalOption> GlobalOptionList();  // main.cpp

}  // namespace zelt::cli
