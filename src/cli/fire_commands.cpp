// zeltctl's fire macro commands: the ten fire macro records as the fire page and the hidden fire
// editor show and edit them, the gun key confirm's writes, the raw fire image import and the gun
// key library. The device commands start as the window does, connect, and open the fire page
// (which reads the fire area from the mouse) before they do anything else.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "app/fire_page_flows.h"
#include "cli/cli.h"
#include "cli/config_run.h"
#include "fire/fire_record.h"
#include "fire/fire_tables.h"
#include "fire/gun_keys.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: fire show | fire set GUN ROW FIELD=VALUE... [--button=gaming.N] | fire import FILE |\n"
    "       fire lines K | fire build K [--release=0|1] < LINES |\n"
    "       fire library list|add START STOP|delete POSITION";
// Limit for `fire build`'s standard input: 1 << 16 is 65536 bytes, counted by ReadFireLines as
// each line's length plus one for its line feed. It is much smaller than the 1 MiB that
// `ReadEventLines` allows.
constexpr std::size_t kMaxInputBytes = 1 << 16;

// The session with the fire page open, and the exit code of each flow's outcome.
// A configuration run with the fire page opened on it.
struct FireRun {
  // Connects and opens the fire page. Null with `code` set when any of it failed.
  static std::unique_ptr<FireRun> Open(Context& context, int& code) {
    // ConfigRun::Create prints and sets `code` itself when it fails, so a null config only passes
    // that code on.
    auto config = ConfigRun::Create(context, code);
    if (!config) return nullptr;
    // Driver-only mode is refused before `Connect`, so this refusal never touches the mouse.
    if (config->state().driver_only()) {
      code = Fail(kExitUsage, "in driver-only mode the mouse plays no fire macros");
      return nullptr;
    }
    // The run is built before connecting because `fire` is a reference into the session that the
    // moved-in config owns.
    auto run = std::make_unique<FireRun>(std::move(config));
    // Connects without a full read, unlike `macro assign`. The fire page is opened only when this
    // succeeds.
    code = run->config->Connect(false);
    if (code == kExitOk) code = run->Report(run->fire.Open());
    // On any failure the unique_ptr goes out of scope, and the run and its config go with it.
    if (code != kExitOk) return nullptr;
    return run;
  }

  // Members are initialised in declaration order, so `config` (declared first) already holds the
  // moved-in run when `fire` is bound through it. If the two fields were swapped, `fire` would
  // read an empty pointer.
  explicit FireRun(std::unique_ptr<ConfigRun> config_in)
      : config(std::move(config_in)), fire(config->session.fire_page_flows()) {}

  int Report(FlowOutcome outcome) { return config->Report(outcome); }
  AppState& state() { return config->state(); }
  ConfigFlows& flows() { return config->flows(); }

  std::unique_ptr<ConfigRun> config;
  // Bound to the fire page flows of the session that `config` owns. It is valid only while
  // `config` lives, which is why both live in one object.
  FirePageFlows& fire;
};

// Record number 1..10 from the command line.
std::optional<int> RecordNumber(const std::string& text) {
  // Rejects anything that does not parse, and numbers below 1 or above kFireMacroCount. For
  // example "0" and "abc" both give nullopt. The result is 1-based; callers subtract 1 for the
  // editor.
  const auto number = ParseNumber(text);
  if (!number || *number < 1 || *number > kFireMacroCount) return std::nullopt;
  return static_cast<int>(*number);
}

// An absent value prints as "-". The unit is appended only to a present value, so an interval of
// 40 becomes "40 ms" and a missing one stays "-".
std::string Optional(const std::optional<FireRecordValue>& value, std::string_view unit = "") {
  return value ? std::to_string(value->value) + std::string(unit) : "-";
}

int Show(Context& context, std::span<const std::string> args) {
  if (!args.empty()) return Fail(kExitUsage, "usage: fire show");
  int code = kExitOk;
  auto run = FireRun::Open(context, code);
  if (!run) return code;
  const AppState& state = run->state();
  // `macro` counts from 0 for the record and colour lookups, and is printed as `macro + 1`.
  for (int macro = 0; macro < static_cast<int>(kFireMacroCount); ++macro) {
    const ConstFireRecordSpan record = FireRecordOf(state.copies.fire_records, macro);
    const FireRecordValues values = ParseFireRecord(record);
    const RgbColour colour = state.editors.fire_colours.colour(macro);
    const std::uint8_t rgb[] = {colour.red, colour.green, colour.blue};
    // An empty record is reported as "empty" before its checksum is looked at. Only non-empty
    // records get "ok" or "wrong".
    const char* checksum = FireRecordEmpty(record)           ? "empty"
                           : FireRecordChecksumValid(record) ? "ok"
                                                             : "wrong";
    // Prints two lines per record: the decoded fields with the record's colour, then the record's
    // raw bytes in upper-case hex.
    std::printf(
        "record %d: release %d, count %s, x %s, y %s, offset %d, interval %s, colour %s, "
        "checksum %s\n  %s\n",
        macro + 1, values.release_mode, Optional(values.count).c_str(), Optional(values.x).c_str(),
        Optional(values.y).c_str(), FireYOffset(state.copies.y_offsets, macro),
        Optional(values.interval, " ms").c_str(), FormatUpperHexBytes(rgb).c_str(), checksum,
        FormatUpperHexBytes(record).c_str());
  }
  return kExitOk;
}

// The numeric fields `fire set` accepts, with the transparent std::less<> comparator. "release"
// and "colour"/"color" are deliberately not in the map: Set checks and applies them on their own
// paths.
const std::map<std::string, FireField, std::less<>> kFields = {{"count", FireField::kCount},
                                                               {"x", FireField::kX},
                                                               {"y", FireField::kY},
                                                               {"offset", FireField::kYOffset},
                                                               {"interval", FireField::kInterval}};

// Names the event a row lacks, for the refusal message only. kYOffset has no event name and yields
// the empty text.
const char* EventName(FireField field) {
  switch (field) {
    case FireField::kCount:
      return "repeat";
    case FireField::kX:
      return "X move";
    case FireField::kY:
      return "Y move";
    case FireField::kInterval:
      return "delay after a Y move";
    case FireField::kYOffset:
      break;
  }
  return "";
}

int Set(Context& context, std::span<const std::string> args) {
  constexpr std::string_view kSetUsage =
      "usage: fire set GUN ROW FIELD=VALUE... [--button=gaming.N]  (GUN 1..7; FIELD count, x, y, "
      "offset, interval, release (0 or 1), colour (RRGGBB))";
  // At least GUN, ROW and one assignment or option are needed before anything is parsed.
  if (args.size() < 3) return Fail(kExitUsage, std::string(kSetUsage));
  const auto gun = ParseNumber(args[0]);
  const auto row = ParseNumber(args[1]);
  if (!gun || *gun < 1 || *gun > kGunKeyCount) return Fail(kExitUsage, "GUN is 1 to 7");
  // The row limit depends on the gun key: GunKeyRowCount gives each gun's last row. The message
  // names it so the user sees the valid range for that gun.
  if (!row || *row < 1 || static_cast<int>(*row) > GunKeyRowCount(static_cast<int>(*gun))) {
    return Fail(kExitUsage, "gun key " + args[0] + " has rows 1 to " +
                                std::to_string(GunKeyRowCount(static_cast<int>(*gun))));
  }
  std::optional<int> button;
  std::vector<std::pair<std::string, std::string>> assignments;
  for (const auto& arg : args.subspan(2)) {
    // `rfind(prefix, 0) == 0` is a prefix test. Anything else must be a FIELD=VALUE assignment.
    if (arg.rfind("--button=", 0) == 0) {
      // Drops the nine characters of "--button=", leaving e.g. "gaming.3".
      const std::string which = arg.substr(9);
      const auto dot = which.find('.');
      // For "gaming.3" the dot is at 6 and the number parsed is 3. Without a dot the whole text is
      // parsed, but the dot test below refuses it anyway.
      const auto number = ParseNumber(which.substr(dot == std::string::npos ? 0 : dot + 1));
      // "office" passes this syntax check on purpose, so that it can get its own, more specific
      // message just below.
      if (dot == std::string::npos || !number || *number < 1 || *number > kButtonCount ||
          (which.substr(0, dot) != "gaming" && which.substr(0, dot) != "office")) {
        return Fail(kExitUsage, "--button is gaming.N or office.N, N 1..9");
      }
      if (which.substr(0, dot) == "office") {
        return Fail(kExitUsage, "a gun key is stored only in key mode 2: use --button=gaming.N");
      }
      // If --button is given more than once, the last one counts.
      button = static_cast<int>(*number);
      continue;
    }
    // Splits at the first '=', so a value may itself contain '='. An argument without '=' is a
    // usage error.
    const auto equals = arg.find('=');
    if (equals == std::string::npos) return Fail(kExitUsage, std::string(kSetUsage));
    const std::string name = arg.substr(0, equals);
    const std::string value = arg.substr(equals + 1);
    // This loop only validates and records each assignment as text. Nothing is applied until every
    // argument has passed and the mouse is connected.
    if (name == "release") {
      if (value != "0" && value != "1") return Fail(kExitUsage, "release is 0 or 1");
    } else if (name == "colour" || name == "color") {
      // A colour must parse to exactly three bytes, e.g. "FF8000". Five or seven hex digits are
      // refused here.
      const auto rgb = ParseHexBytes(value);
      if (!rgb || rgb->size() != 3) return Fail(kExitUsage, "colour is six hex digits, RRGGBB");
    } else if (const auto field = kFields.find(name); field != kFields.end()) {
      // Checked character by character with the page's own input rule. The message mentions a
      // leading '-' only for fields that accept '-'.
      for (char c : value) {
        if (!FirePage::AcceptsCharacter(field->second, c)) {
          return Fail(kExitUsage, name + " takes digits" +
                                      (FirePage::AcceptsCharacter(field->second, '-')
                                           ? std::string(" and a leading -")
                                           : std::string()) +
                                      ", not \"" + value + "\"");
        }
      }
    } else {
      return Fail(kExitUsage, "unknown field " + name + "; " + std::string(kSetUsage));
    }
    // Duplicates are kept in order, so a later assignment of the same field is applied after, and
    // over, an earlier one.
    assignments.emplace_back(name, value);
  }

  int code = kExitOk;
  // The device is opened only after every argument is valid, so a usage error never connects.
  auto run = FireRun::Open(context, code);
  if (!run) return code;
  AppState& state = run->state();
  FirePage& page = state.fire_page;
  const int gun_key = static_cast<int>(*gun);
  const int row_number = static_cast<int>(*row);
  // The gun must be selected first: RecordOfRow and the row-based edits below interpret
  // `row_number` relative to the selected gun key.
  page.SelectGun(gun_key);
  const int record = page.RecordOfRow(row_number);
  // Every field is checked before anything changes: a refused command leaves the mouse as it was.
  bool refused = false;
  // Release and colour assignments are not in kFields and are skipped here. Every refused field is
  // printed, not just the first, before the command gives up.
  for (const auto& [name, value] : assignments) {
    const auto field = kFields.find(name);
    if (field == kFields.end() || page.CanStore(row_number, field->second)) continue;
    std::fprintf(stderr, "zeltctl: record %d has no %s event: %s cannot be written\n", record,
                 EventName(field->second), name.c_str());
    refused = true;
  }
  // A field the row cannot store ends with kExitDevice, before the write loop below has changed
  // the page.
  if (refused) return Fail(kExitDevice, "fire set: nothing was written");
  for (const auto& [name, value] : assignments) {
    if (name == "release") {
      // ToggleRelease flips the setting rather than setting it, so it is called only when the
      // current state differs from the requested one.
      if (page.ReleaseOn(row_number) != (value == "1")) page.ToggleRelease(row_number);
    } else if (name == "colour" || name == "color") {
      // This parse was already checked to give three bytes in the argument loop.
      const auto rgb = *ParseHexBytes(value);
      page.ChooseColour(row_number, RgbColour{rgb[0], rgb[1], rgb[2]});
    } else {
      const FireField field = kFields.find(name)->second;
      // When the page stores a different text than the one given, because its field corrected the
      // value, the difference is printed.
      const FireFieldEdit edit = page.EditField(row_number, field, value);
      if (edit.text != value) {
        std::printf("%s %s becomes %s\n", name.c_str(), value.c_str(), edit.text.c_str());
      }
    }
  }

  if (button) {
    // The gun key goes to key mode 2 as on the gaming page; the mouse keeps the key mode it had.
    ButtonEditor& buttons = state.editors.buttons;
    // The current key mode is saved and restored around Confirm, so only Confirm sees key mode 2.
    // It is restored before Report can return.
    const int key_mode = buttons.key_mode();
    buttons.SetKeyMode(2);
    const FlowOutcome confirmed = run->fire.Confirm(*button);
    buttons.SetKeyMode(key_mode);
    code = run->Report(confirmed);
    if (code == kExitOk) {
      // The new code is read back from key mode 2, where Confirm stored the gun key for this
      // button.
      const std::string& gun_code = buttons.code(2, *button);
      std::printf("gaming.%d: %s %s\n", *button, gun_code.c_str(),
                  run->flows().CaptionOf(gun_code).c_str());
    }
    // The button's new function reaches the mouse with the configuration.
    if (code == kExitOk) code = run->Report(run->flows().BtnApplyClick());
  } else {
    // Without --button only the fire macro records are written; button functions are left alone.
    code = run->Report(run->flows().WriteFireMacros());
  }
  return code;
}

int Import(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: fire import FILE");
  int code = kExitOk;
  auto run = FireRun::Open(context, code);
  if (!run) return code;
  // The file is read once the fire page is open, so a file error comes after the connect's
  // messages.
  return run->Report(run->flows().ImportFireMacro(std::filesystem::path(args[0])));
}

int Lines(Context& context, std::span<const std::string> args) {
  // K is validated before connecting, so a bad record number never reaches the mouse.
  if (args.size() != 1 || !RecordNumber(args[0]))
    return Fail(kExitUsage, "usage: fire lines K (1..10)");
  int code = kExitOk;
  auto run = FireRun::Open(context, code);
  if (!run) return code;
  FireEditor& editor = run->state().fire_editor;
  // Unlocked and then given the record, in the same order Build uses. K is 1-based on the command
  // line and 0-based for SelectRecord.
  editor.Unlock();
  editor.SelectRecord(*RecordNumber(args[0]) - 1);
  std::printf("# record %s, release %d, raw %s\n", args[0].c_str(),
              editor.stop_on_release() ? 1 : 0,
              editor.raw_text().empty() ? "(empty)" : editor.raw_text().c_str());
  for (const auto& line : editor.lines()) std::printf("%s\n", line.c_str());
  // The editor's rows are printed 1-based as comments, after the event lines, so the output can be
  // fed back to `fire build`.
  const auto rows = editor.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::printf("# row %zu: %s\n", i + 1, rows[i].text.c_str());
  }
  return kExitOk;
}

// The event lines on standard input: blank and "#" lines skipped, "00" put first when the input
// does not start with a delay-mode line.
std::optional<std::vector<std::string>> ReadFireLines(int& code) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t total = 0;
  while (std::getline(std::cin, line)) {
    // The +1 counts the line feed that getline removed. For example, 1000 lines of 65 characters
    // total 66000 and stop the read.
    total += line.size() + 1;
    if (total > kMaxInputBytes) {
      code = Fail(kExitUsage, "fire build: standard input is far longer than a fire macro");
      return std::nullopt;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Only the first kept line can be the delay-mode line, and only if it has no space and
    // ParseDelayModeLine accepts it.
    if (lines.empty() && line.find(' ') == std::string::npos && ParseDelayModeLine(line)) {
      lines.push_back(line);
      continue;
    }
    // Otherwise "00" is inserted once before the first event. For example, "# note\n10 20\n"
    // becomes {"00", "10 20"}.
    if (lines.empty()) lines.emplace_back("00");
    lines.push_back(line);
  }
  // Only a read error is a failure. Reaching end of input ends the loop normally; empty input
  // gives an empty vector.
  if (std::cin.bad()) {
    code = Fail(kExitFile, "fire build: standard input could not be read");
    return std::nullopt;
  }
  return lines;
}

int Build(Context& context, std::span<const std::string> args) {
  constexpr std::string_view kBuildUsage = "usage: fire build K [--release=0|1] < LINES";
  // K is mandatory and at most one option may follow it.
  if (args.empty() || args.size() > 2 || !RecordNumber(args[0])) {
    return Fail(kExitUsage, std::string(kBuildUsage));
  }
  std::optional<bool> release;
  if (args.size() == 2) {
    if (args[1] != "--release=0" && args[1] != "--release=1") {
      return Fail(kExitUsage, std::string(kBuildUsage));
    }
    // Left unset when --release is absent, so the editor's release setting is then not changed.
    release = args[1] == "--release=1";
  }
  int code = kExitOk;
  auto lines = ReadFireLines(code);
  if (!lines) return code;
  // The lines are checked before the mouse is touched.
  if (auto built = BuildFireRecord(*lines, release.value_or(false)); !built) {
    return Fail(kExitUsage, "fire build: " + built.error().Text());
  }
  // Standard input is consumed and checked before connecting, so bad lines never touch the mouse.
  auto run = FireRun::Open(context, code);
  if (!run) return code;
  FireEditor& editor = run->state().fire_editor;
  editor.Unlock();
  editor.SelectRecord(*RecordNumber(args[0]) - 1);
  // The release mode is set on the new lines, which were checked with it above.
  if (Status set = editor.SetLines(std::move(*lines)); !set) {
    return Fail(kExitUsage, "fire build: " + set.error().Text());
  }
  // Only an explicit --release calls SetStopOnRelease; otherwise the setting stays as SetLines
  // left it.
  if (release) {
    if (Status set = editor.SetStopOnRelease(*release); !set) {
      return Fail(kExitUsage, "fire build: --release: " + set.error().Text());
    }
  }
  // The raw record is printed before it is written, so it is shown even when the write fails.
  std::printf("%s\n", editor.raw_text().empty() ? "(empty)" : editor.raw_text().c_str());
  return run->Report(run->flows().WriteFireMacros());
}

int Library(Context& context, std::span<const std::string> args) {
  constexpr std::string_view kLibraryUsage =
      "usage: fire library list | fire library add START STOP | fire library delete POSITION";
  if (args.empty()) return Fail(kExitUsage, std::string(kLibraryUsage));
  int code = kExitOk;
  // The library needs only the macro folder, not a connection to the mouse.
  AppSession* session = SessionWithMacroFolder(context, code);
  if (!session) return code;
  GunKeyLibrary& library = session->state().gun_library;
  // Pairs each name with the used position at the same index. Positions are 1-based, so position 3
  // reads entries()[2].
  const auto print = [&library] {
    const auto positions = library.UsedPositions();
    const auto names = library.Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::printf("%s %s\n", names[i].c_str(),
                  library.entries()[static_cast<std::size_t>(positions[i] - 1)].c_str());
    }
  };
  // Each form requires its exact argument count. A known word with the wrong count falls through
  // to the usage text at the end.
  if (args[0] == "list" && args.size() == 1) {
    print();
    return kExitOk;
  }
  if (args[0] == "add" && args.size() == 3) {
    // START and STOP share the 1..10 record-number check.
    const auto start = RecordNumber(args[1]);
    const auto stop = RecordNumber(args[2]);
    if (!start || !stop) return Fail(kExitUsage, "START and STOP are 1 to 10");
    // A full library is refused with kExitDevice before Add is tried. A failing Add is a file
    // error.
    if (library.full()) return Fail(kExitDevice, "the gun key library holds 10 gun keys already");
    auto added = library.Add(*start, *stop);
    if (!added) return Fail(kExitFile, added.error().Text());
    print();
    return kExitOk;
  }
  if (args[0] == "delete" && args.size() == 2) {
    const auto position = RecordNumber(args[1]);
    if (!position) return Fail(kExitUsage, "POSITION is 1 to 10");
    // Only a position that is in use can be deleted. Any other number in 1..10 is a usage error.
    const auto used = library.UsedPositions();
    if (std::find(used.begin(), used.end(), *position) == used.end()) {
      return Fail(kExitUsage, "there is no Fire Macro" + args[1]);
    }
    auto deleted = library.Delete(*position);
    if (!deleted) return Fail(kExitFile, deleted.error().Text());
    print();
    return kExitOk;
  }
  return Fail(kExitUsage, std::string(kLibraryUsage));
}

// Dispatches on the first word. The remaining arguments are passed on without it.
int Fire(Context& context, std::span<const std::string> args) {
  if (args.empty()) return Fail(kExitUsage, std::string(kUsage));
  const std::string& sub = args[0];
  const auto rest = args.subspan(1);
  if (sub == "show") return Show(context, rest);
  if (sub == "set") return Set(context, rest);
  if (sub == "import") return Import(context, rest);
  if (sub == "lines") return Lines(context, rest);
  if (sub == "build") return Build(context, rest);
  if (sub == "library") return Library(context, rest);
  return Fail(kExitUsage, std::string(kUsage));
}

// The single command-table entry that routes `fire` to the dispatcher above.
const Command kFireCommands[] = {
    {"fire", "show|set|import|lines|build|library ...",
     "fire macros: show, set GUN ROW FIELD=VALUE [--button=gaming.N], import FILE, lines K, "
     "build K < LINES, library list|add|delete",
     Fire},
};

}  // namespace

std::span<const Command> FireCommands() { return kFireCommands; }

}  // namespace zelt::cli
