// zeltctl commands that edit the configuration by name: set KEY=VALUE..., export FILE.json and
// import FILE.json. Each reads the configuration as the window does, applies the settings through
// the editors' own actions (the same guards, the same messages), and writes it back only when
// every setting was taken.

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/config_settings.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/ui_resources.h"
#include "cli/cli.h"
#include "cli/config_run.h"
#include "cli/settings_json.h"
#include "util/file_io.h"

namespace zelt::cli {
namespace {

// 1 << 20 is 1048576 bytes; Import hands this limit to ReadFileBytes before any session is created
// or anything is parsed.
constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The exit code of a setting the editors did not take: 1 when a rule refused it, else `bad`.
int ReportSettingError(const SettingError& error, ExitCode bad, const std::string& where = "") {
  // Only a refusal by a rule becomes kExitDevice, the exit 1 of the help text; an unknown key or
  // an unfit value takes `bad`, which is kExitUsage for set and kExitFile for import.
  const ExitCode code = error.failure == SettingFailure::kRefused ? kExitDevice : bad;
  const std::string place = where.empty() ? "" : where + ": ";
  // Only an unknown key gets the hint, because the help is where the keys are listed.
  return Fail(code, place + error.message +
                        (error.failure == SettingFailure::kBadKey ? " (see set --help)" : ""));
}

// Words joined by spaces into lines of at most 100 columns, each starting with `indent`.
std::string Wrapped(const std::vector<std::string>& words, const std::string& indent) {
  constexpr std::size_t kColumns = 100;
  std::string text;
  std::string line = indent;
  for (const std::string& word : words) {
    // A line is flushed only when it already holds a word and one space plus the next word would
    // pass 100 columns. Example: indent "  ", line at 95 columns, word of 5 letters: 95 + 1 + 5 =
    // 101 > 100, so the word starts a new line. A single word longer than the limit still goes on
    // a line of its own, unbroken.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > kColumns) {
      text += line + "\n";
      line = indent;
    }
    // The first word after the indent takes no leading space.
    line += (line.size() > indent.size() ? " " : "") + word;
  }
  // The last line is always added, so an empty word list still gives the indent and a line break.
  return text + line + "\n";
}

int PrintSetHelp() {
  // Help needs no mouse and no session, only the settings' names and what they take.
  const auto resources = UiResources::BuiltIn();
  if (!resources) return Fail(kExitFile, resources.error().Text());
  // The value descriptions are given in language 1, as SetAndApply and Set use it too.
  const Language& language = resources->language(1);
  // A full AppState over the user's settings file is built only so that ConfigSettings can list
  // the same keys and value descriptions that SetAll checks.
  AppState state(LoadSettings(UserSettingsPathFromEnvironment()), language, {});
  const ConfigSettings settings(state, language);
  std::printf(
      "usage: zeltctl [GLOBAL OPTIONS] set KEY=VALUE...\n"
      "\n"
      "Reads the configuration, sets each KEY as the window's controls would (the same rules and\n"
      "messages: a button keeps a left click, an AIM value needs an AIM button), then applies it.\n"
      "Settings are applied in the order below, whatever their order on the command line. When\n"
      "any setting is refused nothing is written: exit 2 for an unknown key or a value the key\n"
      "does not take, exit 1 when a rule refuses it.\n"
      "\n"
      "Keys and their values:\n");
  const auto& infos = settings.settings();
  // Runs of neighbouring settings with equal value text and equal driver_kept are printed as one
  // block: their keys on comma-joined lines ("dpi.1, dpi.2, ..."), then the shared values once,
  // indented deeper.
  for (std::size_t i = 0; i < infos.size();) {
    std::size_t end = i;
    std::vector<std::string> keys;
    // The first test always passes for infos[i] itself, so end moves past i and the outer loop
    // always advances.
    while (end < infos.size() && infos[end].values == infos[i].values &&
           infos[end].driver_kept == infos[i].driver_kept) {
      if (!keys.empty()) keys.back() += ",";
      keys.push_back(infos[end].key);
      ++end;
    }
    std::printf("%s", Wrapped(keys, "  ").c_str());
    std::vector<std::string> words;
    std::size_t start = 0;
    const std::string values =
        infos[i].values + (infos[i].driver_kept ? "" : " (not kept in driver-only mode)");
    while (start < values.size()) {
      // A quoted caption ("Previous Track") stays on one line.
      const std::size_t close = values[start] == '"' ? values.find('"', start + 1) : start;
      const std::size_t space =
          std::min(values.find(' ', close == std::string::npos ? start : close), values.size());
      words.push_back(values.substr(start, space - start));
      // When the last word ends at the end of the text, space equals values.size() and start
      // passes it, which ends the loop.
      start = space + 1;
    }
    std::printf("%s", Wrapped(words, "      ").c_str());
    i = end;
  }
  return kExitOk;
}

// Connects, sets the pairs and applies. `where` names the file the pairs came from.
int SetAndApply(ConfigRun& run, const Pairs& pairs, ExitCode bad, const std::string& where = "") {
  // Unlike Set, whose key check runs before this point, a file's keys are first checked by
  // ParseSettingsJson.
  int code = run.Connect(false);
  if (code != kExitOk) return code;
  ConfigSettings settings(run.state(), run.session.language(1));
  // SetAll stops at the first pair it cannot take; BtnApplyClick runs only when every pair was
  // taken.
  if (const SettingResult set = settings.SetAll(pairs); !set) {
    const SettingError& error = set.error();
    // From a file the place reads "FILE: /key", for example "s.json: /dpi.count: " before the
    // message.
    return ReportSettingError(error, bad, where.empty() ? "" : where + ": " + PointerOf(error.key));
  }
  return run.Report(run.flows().BtnApplyClick());
}

int Set(Context& context, std::span<const std::string> args) {
  Pairs pairs;
  for (const std::string& arg : args) {
    // --help anywhere, even after pairs, prints the help and ends the command.
    if (arg == "--help" || arg == "-h") {
      return PrintSetHelp();
    }
    // The key ends at the first '=', so "a=b=c" sets a to "b=c"; an empty value such as "dpi.3="
    // is passed on for the editors to judge.
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos || equals == 0) {
      return Fail(kExitUsage, "set takes KEY=VALUE, not \"" + arg + "\" (see set --help)");
    }
    pairs.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
  }
  if (pairs.empty()) return Fail(kExitUsage, "usage: set KEY=VALUE... (see set --help)");
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  {
    // Unknown keys are refused before the mouse is touched.
    const ConfigSettings settings(run->state(), run->session.language(1));
    for (const auto& [key, value] : pairs) {
      // The first unknown key ends the command with kExitUsage before any connection.
      if (!settings.Find(key)) {
        return Fail(kExitUsage, "unknown setting " + key + " (see set --help)");
      }
    }
  }
  return SetAndApply(*run, pairs, kExitUsage);
}

int Export(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: export FILE.json");
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  // Export connects as SetAndApply does, so the file shows the values a following set or import
  // would start from.
  code = run->Connect(false);
  if (code != kExitOk) return code;
  const ConfigSettings settings(run->state(), run->session.language(1));
  const std::string text = JsonText(SettingsToJson(settings, run->state()));
  // The text's chars are handed over as bytes; an error from writing becomes kExitFile.
  if (Status written = WriteFileAtomic(
          args[0], std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      !written) {
    return Fail(kExitFile, written.error().Text());
  }
  return kExitOk;
}

int Import(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: import FILE.json");
  const std::string& file = args[0];
  // The file is read before ConfigRun::Create, so a missing or too large file fails without a
  // session.
  const auto bytes = ReadFileBytes(file, kMaxSettingsFileBytes);
  if (!bytes) return Fail(kExitFile, bytes.error().Text());
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  Pairs pairs;
  {
    const ConfigSettings settings(run->state(), run->session.language(1));
    auto read = ParseSettingsJson(*bytes, settings);
    if (!read) {
      const Error& error = read.error();
      // A parse error reads "FILE: /pointer: reason", or "FILE: reason" when the error names no
      // entry.
      return Fail(kExitFile,
                  file + ": " + (error.call.empty() ? "" : error.call + ": ") + error.reason);
    }
    pairs = std::move(*read);
  }
  // kExitFile as `bad`, so a value the file gives that a key does not take exits as a file error.
  return SetAndApply(*run, pairs, kExitFile, file);
}

// Each entry gives the name, the argument synopsis, the summary and the handler; shell_commands
// builds its completions from such tables.
constexpr Command kCommands[] = {
    {"set", "KEY=VALUE...",
     "read, set each KEY as the editor would (see set --help), then apply; nothing is written "
     "when any setting is refused",
     Set},
    {"export", "FILE.json", "read, then write every setting (as set names them) to a JSON file",
     Export},
    {"import", "FILE.json",
     "read, then set everything a JSON file from export gives and apply it; a bad entry is "
     "named by its JSON pointer and nothing is written",
     Import},
};

}  // namespace

std::span<const Command> SettingCommands() { return kCommands; }

}  // namespace zelt::cli
