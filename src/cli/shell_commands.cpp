// zeltctl commands for the shell: completion scripts for bash, zsh and fish, made from the
// command table and the global options, so they never miss a command.

#include <cstdio>
#include <string>

#include "cli/cli.h"

namespace zelt::cli {
namespace {

// Single quotes for the shells: ' becomes '\''.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  // Each quote closes the quoted text, adds an escaped quote and reopens: it's gives 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// With true, every command name of every group in table order; with false, the global options,
// whose names keep a trailing '=' when they take a value. Names are joined by single spaces, the
// last space removed.
std::string Words(bool commands) {
  std::string words;
  if (commands) {
    for (auto group : CommandGroups()) {
      for (const auto& command : group) words += std::string(command.name) + " ";
    }
  } else {
    for (const auto& option : GlobalOptionList()) words += std::string(option.name) + " ";
  }
  if (!words.empty()) words.pop_back();
  return words;
}

// Bash splits "--mode=x" into "--mode", "=" and "x", so the loop skips options, a lone "=" and the
// word after one to find the command. Once a command is found, completion offers files; '='
// options get no trailing space.
std::string BashScript() {
  return "# bash completion for zeltctl\n"
         "_zeltctl() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} i command=\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      -* | =) ;;\n"
         "      *) [[ ${COMP_WORDS[i - 1]} == = ]] || { command=${COMP_WORDS[i]}; break; } ;;\n"
         "    esac\n"
         "  done\n"
         "  if [[ -n $command ]]; then\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "  elif [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W " +
         Quoted(Words(false)) +
         " -- \"$cur\"))\n"
         "    [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace\n"
         "  elif [[ $cur == = || ${COMP_WORDS[COMP_CWORD - 1]-} == = ]]; then\n"
         "    [[ $cur == = ]] && cur=\n"
         "    case ${COMP_WORDS[COMP_CWORD - 2]-}${COMP_WORDS[COMP_CWORD - 1]-} in\n"
         "      --mode= | --mode) COMPREPLY=($(compgen -W 'eeprom driver' -- \"$cur\")) ;;\n"
         "      *) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
         "    esac\n"
         "  else\n"
         "    COMPREPLY=($(compgen -W " +
         Quoted(Words(true)) +
         " -- \"$cur\"))\n"
         "  fi\n"
         "}\n"
         "complete -F _zeltctl zeltctl\n";
}

// An option name ending in '=' gets a '-' in its _arguments spec, so its value follows in the same
// word. --mode offers eeprom and driver, --fault offers nothing, other value options offer files.
std::string ZshScript() {
  std::string script = "#compdef zeltctl\n# zsh completion for zeltctl\n_zeltctl() {\n";
  script += "  local -a options commands\n  options=(\n";
  for (const auto& option : GlobalOptionList()) {
    std::string name(option.name);
    std::string spec = name.ends_with("=") ? name + "-" : name;
    std::string value;
    if (name == "--mode=") {
      value = ":mode:(eeprom driver)";
    } else if (name == "--fault=") {
      value = ":fault: ";
    } else if (name.ends_with("=")) {
      value = ":file:_files";
    }
    script += "    " + Quoted(spec + "[" + std::string(option.summary) + "]" + value) + "\n";
  }
  script += "  )\n  commands=(\n";
  for (auto group : CommandGroups()) {
    for (const auto& command : group) {
      script +=
          "    " + Quoted(std::string(command.name) + ":" + std::string(command.summary)) + "\n";
    }
  }
  script +=
      "  )\n"
      "  _arguments -s $options '1:command:{_describe command commands}' '*:argument:_files'\n"
      "}\n"
      "_zeltctl \"$@\"\n";
  return script;
}

std::string FishScript() {
  std::string script = "# fish completion for zeltctl\ncomplete -c zeltctl -f\n";
  for (const auto& option : GlobalOptionList()) {
    // Drops the leading two characters, the "--", since fish's -l takes the long name bare.
    std::string name(option.name.substr(2));
    const bool takes_value = name.ends_with("=");
    if (takes_value) name.pop_back();
    script += "complete -c zeltctl -n __fish_use_subcommand -l " + name;
    if (name == "mode") {
      // -x asks for a value and offers no files; -r -F asks for a value and offers files.
      script += " -x -a 'eeprom driver'";
    } else if (name == "fault") {
      script += " -x";
    } else if (takes_value) {
      script += " -r -F";
    }
    script += " -d " + Quoted(option.summary) + "\n";
  }
  for (auto group : CommandGroups()) {
    for (const auto& command : group) {
      script += "complete -c zeltctl -n __fish_use_subcommand -a " + std::string(command.name) +
                " -d " + Quoted(command.summary) + "\n";
    }
  }
  // Files are turned off for the whole command at the top and offered again only once a command
  // word is given.
  script += "complete -c zeltctl -n 'not __fish_use_subcommand' -F\n";
  return script;
}

// The script goes to stdout for the shell to source; any other shell name is a usage error.
int Completion(Context&, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: completion bash|zsh|fish");
  std::string script;
  if (args[0] == "bash") {
    script = BashScript();
  } else if (args[0] == "zsh") {
    script = ZshScript();
  } else if (args[0] == "fish") {
    script = FishScript();
  } else {
    return Fail(kExitUsage, "completion takes bash, zsh or fish");
  }
  std::fputs(script.c_str(), stdout);
  return kExitOk;
}

constexpr Command kCommands[] = {
    {"completion", "bash|zsh|fish", "print the shell's completion script for zeltctl", Completion},
};

}  // namespace

std::span<const Command> ShellCommands() { return kCommands; }

}  // namespace zelt::cli
