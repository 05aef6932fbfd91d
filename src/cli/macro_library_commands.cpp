// zeltctl's "macro" commands: the PC macro library of the storage mode (list, show, new, rename,
// delete, set, edit, export, import) and the commands that reach the mouse with it (assign,
// import-base). Library changes go through the same models the window uses, so their rules and
// the whole-file save after each change are the window's.

#include "cli/macro_library_commands.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/library_macro_assignment.h"
#include "app/macro_assignment.h"
#include "app/macro_files.h"
#include "app/macro_recording.h"
#include "cli/config_run.h"
#include "cli/event_line_input.h"
#include "config/key_tables.h"
#include "macros/macro_editor.h"
#include "macros/macro_library.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

// The session with its library loaded (CheckPCMacro / CheckDriverPCMacro).
AppSession* OpenLibrary(Context& context, int& code) {
  // Needs the macro folder first, then loads the library from it. A load error ends the command
  // with kExitFile.
  AppSession* session = SessionWithMacroFolder(context, code);
  if (!session) return nullptr;
  if (const Status& loaded = session->LoadMacroLibrary(); !loaded) {
    code = Fail(kExitFile, "macro library: " + loaded.error().Text());
    return nullptr;
  }
  return session;
}

// Exit 1 for a rule's refusal, 3 for a save that failed (the change stays only in memory).
int Report(std::string_view command, const LibraryChange& change) {
  // A refusal is reported before the save result, so a refused change always exits 1.
  if (change.refusal != MacroRefusal::kNone) {
    return Fail(kExitDevice,
                "macro " + std::string(command) + ": " + MacroRefusalText(change.refusal));
  }
  if (!change.saved) {
    return Fail(kExitFile, "macro " + std::string(command) +
                               ": the library could not be saved: " + change.saved.error().Text());
  }
  return kExitOk;
}

// A linear search that returns the first row with the exact name. Names that differ only in case
// are different macros.
std::optional<std::size_t> RowOf(const MacroLibrary& library, std::string_view name) {
  const auto& names = library.names();
  for (std::size_t row = 0; row < names.size(); ++row) {
    if (names[row] == name) return row;
  }
  return std::nullopt;
}

// The row of the named macro, or the exit code of its absence (printed).
std::optional<std::size_t> FindMacro(const MacroLibrary& library, std::string_view command,
                                     std::string_view name, int& code) {
  // A missing name exits with kExitDevice, like a refusal by the library's rules.
  auto row = RowOf(library, name);
  if (!row) {
    code = Fail(kExitDevice, "macro " + std::string(command) + ": no macro named " + Quoted(name));
  }
  return row;
}

std::string UsageName(std::uint8_t usage) { return std::string(UsageToName(usage)); }

int List(Context& context, std::span<const std::string> args) {
  if (!args.empty()) return Fail(kExitUsage, "usage: macro list");
  int code = kExitOk;
  AppSession* session = OpenLibrary(context, code);
  if (!session) return code;
  const MacroLibrary& library = session->state().macro_library;
  // Display rows map to records through rows(), so row 0 need not be record 0.
  for (std::size_t row = 0; row < library.names().size(); ++row) {
    const auto record = library.record(library.rows()[row]);
    // A record whose length cannot be read is listed with length 0 rather than failing.
    const auto length = MacroRecordLength(record, library.format()).value_or(0);
    // Names are cut to 16 characters and control bytes are escaped, so a stored name cannot
    // disturb the terminal. The stop column is the record's first byte.
    std::printf("%zu\t%s\tlength %u\tstop %u\n", row, Bounded(library.names()[row], 16).c_str(),
                length, record[0]);
  }
  return kExitOk;
}

int Show(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: macro show NAME");
  int code = kExitOk;
  AppSession* session = OpenLibrary(context, code);
  if (!session) return code;
  const MacroLibrary& library = session->state().macro_library;
  auto row = FindMacro(library, "show", args[0], code);
  if (!row) return code;
  const auto record = library.record(library.rows()[*row]);
  const DecodedMacro macro = DecodeMacroRecord(record, library.format(), UsageName);
  // The stop mode is the record's first byte. The repeat is read from the record on its own,
  // because the decoded macro does not carry it here.
  std::string out = "# " + Bounded(library.names()[*row], 16) + ": stop mode " +
                    std::to_string(record[0]) + ", repeat " +
                    RepeatText(ReadMacroRepeat(record, library.format())) +
                    (macro.empty ? ", empty" : "") + "\n";
  for (const auto& line : macro.lines) out += line + "\n";
  for (std::size_t r = 0; r + 1 < macro.lines.size(); ++r) {
    out += "# row " + std::to_string(r) + ": " + ContentRowForLine(macro.lines[r + 1]).text + "\n";
  }
  if (macro.stopped) out += "# decoding stopped: " + macro.stopped->reason + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

int New(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: macro new NAME");
  int code = kExitOk;
  AppSession* session = OpenLibrary(context, code);
  if (!session) return code;
  // The library's own rules decide whether the name is taken. Report turns a refusal or a failed
  // save into the exit code.
  return Report("new", session->state().macro_library.AddMacro(args[0]));
}

int Rename(Context& context, std::span<const std::string> args) {
  if (args.size() != 2) return Fail(kExitUsage, "usage: macro rename OLD NEW");
  int code = kExitOk;
  AppSession* session = OpenLibrary(context, code);
  if (!session) return code;
  MacroLibrary& library = session->state().macro_library;
  auto row = FindMacro(library, "rename", args[0], code);
  if (!row) return code;
  return Report("rename", library.RenameMacro(*row, args[1]));
}

int Delete(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: macro delete NAME");
  int code = kExitOk;
  AppSession* session = OpenLibrary(context, code);
  if (!session) return code;
  MacroLibrary& library = session->state().macro_library;
  auto row = FindMacro(library, "delete", args[0], code);
  if (!row) return code;
  return Report("delete", library.DeleteMacro(*row));
}

// The editor with the named macro open, or null with `code` set.
MacroEditor* OpenInEditor(Context& context, std::string_view command, std::string_view name,
                          int& code) {
  AppSession* session = OpenLibrary(context, code);
  if (!session) return nullptr;
  AppState& state = session->state();
  auto row = FindMacro(state.macro_library, command, name, code);
  if (!row) return nullptr;
  // Selects the row as a click in the window's list does. The editor keeps that selection for
  // every call the command makes after this.
  state.macro_editor.LB_PCMacroNameClick(*row);
  return &state.macro_editor;
}

int Set(Context& context, std::span<const std::string> args) {
  std::optional<std::string> name;
  std::optional<std::uint8_t> stop_mode;
  std::optional<MacroRepeat> repeat;
  for (const auto& arg : args) {
    if (arg.starts_with("--stop=") || arg.starts_with("--repeat=")) {
      // A fresh MacroAttributes per option, so only the parsed field is copied out. Options not
      // given stay as the macro was stored.
      MacroAttributes attributes;
      if (int code = ParseMacroAttribute("macro set", arg, attributes); code != kExitOk) {
        return code;
      }
      if (arg.starts_with("--stop=")) stop_mode = attributes.stop_mode;
      if (arg.starts_with("--repeat=")) repeat = attributes.repeat;
    } else if (!name && !arg.starts_with("--")) {
      name = arg;
    } else {
      return Fail(kExitUsage, "usage: macro set NAME [--stop=0|1] [--repeat=none|N|endless]");
    }
  }
  if (!name)
    return Fail(kExitUsage, "usage: macro set NAME [--stop=0|1] [--repeat=none|N|endless]");
  std::vector<std::string> lines;
  // Standard input is read before the library is loaded, so bad lines change nothing.
  if (int code = ReadEventLines("macro set", lines); code != kExitOk) return code;
  int code = kExitOk;
  MacroEditor* editor = OpenInEditor(context, "set", *name, code);
  if (!editor) return code;
  // The options as the window's option pictures set them; what is not given stays as the macro
  // was stored.
  if (stop_mode) {
    if (*stop_mode == kStopOnRelease) {
      editor->IB_ReleaseStopClick();
    } else {
      editor->IB_ReleaseContiueClick();
    }
  }
  if (repeat) {
    const bool count = repeat->kind == MacroRepeatKind::kCount;
    const bool endless = repeat->kind == MacroRepeatKind::kEndless;
    // Each option picture is clicked only when its state differs from the wanted one. For "none"
    // both end off; for a count the count text is set after its picture is on.
    if ((editor->view().repeat_count.value == 1) != count) editor->IB_CircleTimesClick();
    if ((editor->view().repeat_endless.value == 1) != endless) editor->IB_CircleAllClick();
    if (count) editor->SetCircleTimesText(std::to_string(repeat->count));
  }
  // Empty input becomes the lone "00" line, which is an empty macro.
  if (lines.empty()) lines.emplace_back("00");
  return Report("set", editor->CommitRecordedLines(lines));
}

constexpr std::string_view kRecordUsage =
    "usage: macro record NAME [--delay=recorded|fixed:MS|none] [--for=SECONDS]";
// 24 × 60 × 60 = 86400, the longest --for in seconds.
constexpr std::uint32_t kMaxRecordSeconds = 24 * 60 * 60;

// Sets the editor's delay options from --delay's value; false when it is not one.
bool SelectRecordingDelay(MacroEditor& editor, std::string_view value) {
  if (value == "recorded") {
    editor.IB_RecDelayClick();
  } else if (value == "none") {
    editor.IB_NoDelayClick();
  } else if (value.starts_with("fixed:")) {
    const auto ms = ParseNumber(value.substr(6));
    // The MS after "fixed:" must parse and must not exceed kMaxDelayEventMs. The editor is changed
    // only after this check.
    if (!ms || *ms > kMaxDelayEventMs) return false;
    editor.IB_DelayTimeClick();
    editor.SetDelayText(std::to_string(*ms));
  } else {
    return false;
  }
  return true;
}

// Why a recording ended.
enum class RecordingEnd { kTimeUp, kEnter, kInputEnded, kFull };

// Waits until `seconds` passed (none: no limit), Enter was pressed on standard input, or
// `ended` was set. Standard input at its end (a closed pipe, /dev/null) stops only a recording
// without a time limit.
RecordingEnd WaitForRecordingEnd(std::optional<std::uint32_t> seconds,
                                 const std::atomic<bool>& ended) {
  // The deadline is used only when `seconds` is set.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(seconds.value_or(0));
  bool watch_input = true;
  while (!ended.load()) {
    // Waits in slices of at most 100 ms, so the `ended` flag is looked at about ten times a
    // second.
    int wait_ms = 100;
    if (seconds) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) return RecordingEnd::kTimeUp;
      // The last slice is shortened to the time left, e.g. 37 ms left gives a 37 ms poll.
      wait_ms = static_cast<int>(std::min<long long>(left, wait_ms));
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // A timeout or poll error just loops. Once input is no longer watched, the thread sleeps the
    // slice instead.
    if (!watch_input || poll(&input, 1, wait_ms) <= 0) {
      if (!watch_input) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
      continue;
    }
    char c = 0;
    // Reads one byte at a time; any byte other than a line feed is dropped.
    const ssize_t got = read(STDIN_FILENO, &c, 1);
    if (got == 1 && c == '\n') return RecordingEnd::kEnter;
    // At end of input, or on a read error, an untimed recording ends at once. A timed one stops
    // watching input and runs until the deadline.
    if (got <= 0) {
      if (!seconds) return RecordingEnd::kInputEnded;
      watch_input = false;
    }
  }
  // The loop exits only when `ended` was set by the budget callback.
  return RecordingEnd::kFull;
}

int Record(Context& context, std::span<const std::string> args) {
  std::optional<std::string> name;
  std::string delay = "recorded";
  std::optional<std::uint32_t> seconds;
  for (const auto& arg : args) {
    if (arg.starts_with("--delay=")) {
      delay = arg.substr(8);
    } else if (arg.starts_with("--for=")) {
      // Zero and anything above kMaxRecordSeconds are refused. Without --for the recording has no
      // time limit.
      seconds = ParseNumber(std::string_view(arg).substr(6));
      if (!seconds || *seconds == 0 || *seconds > kMaxRecordSeconds) {
        return Fail(kExitUsage, "macro record: --for takes whole seconds from 1 to " +
                                    std::to_string(kMaxRecordSeconds));
      }
    } else if (!name && !arg.starts_with("--")) {
      name = arg;
    } else {
      return Fail(kExitUsage, std::string(kRecordUsage));
    }
  }
  if (!name) return Fail(kExitUsage, std::string(kRecordUsage));
  int code = kExitOk;
  // The named macro must already exist; the recording is stored into it.
  MacroEditor* editor = OpenInEditor(context, "record", *name, code);
  if (!editor) return code;
  if (!SelectRecordingDelay(*editor, delay)) {
    return Fail(kExitUsage, "macro record: --delay is recorded, none or fixed:MS (MS 0..2040)");
  }

  MacroRecording& recording = context.session->macro_recording();
  std::atomic<bool> ended{false};
  // The callback runs when the recording's budget is used up, and WaitForRecordingEnd polls the
  // flag it sets.
  recording.SetEndedByBudget([&ended] { ended = true; });
  // The flag is this command's; the session's recording outlives it.
  struct ForgetFlag {
    MacroRecording& recording;
    ~ForgetFlag() { recording.SetEndedByBudget({}); }
  } forget_flag{recording};
  // Starting and starting the input capture are reported separately. A start without capture is
  // cancelled before returning.
  const RecordingStart start = recording.StartFull();
  if (!start.started) return Fail(kExitDevice, "macro record: the recording did not start");
  if (!start.capture) {
    recording.CancelFull();
    // The DISPLAY hint is added only when the variable is unset or empty.
    const char* display = std::getenv("DISPLAY");
    return Fail(kExitDevice, "macro record: " + start.capture.error().Text() +
                                 (display && *display ? "" : " (DISPLAY is not set)") +
                                 "; recording needs an X server with XInput 2.2");
  }
  std::fprintf(stderr, "recording into %s%s; press Enter to stop\n", Quoted(*name).c_str(),
               seconds ? (" for " + std::to_string(*seconds) + " s").c_str() : "");
  std::fflush(stderr);
  const RecordingEnd end = WaitForRecordingEnd(seconds, ended);
  // Enter typed into the terminal on this display is a key the recording saw: it stopped the
  // recording and is not part of the macro.
  const bool stopped_by_key = end == RecordingEnd::kEnter && isatty(STDIN_FILENO);
  // Passing the Enter key asks StopFull to leave it out of the macro. When stdin is not a terminal
  // no key is passed.
  const LibraryChange saved =
      recording.StopFull(stopped_by_key ? std::optional(kVirtualKeyEnter) : std::nullopt);
  // Printed before the save result, so a full macro is reported even when the save fails.
  if (recording.ended_full()) {
    std::fprintf(stderr, "macro record: the macro is full; the recording ended there\n");
  }
  if (int result = Report("record", saved); result != kExitOk) return result;
  std::string out;
  for (const auto& line : editor->lines()) out += line + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

// The types an edited line may take in place of a line of type `type`.
bool SameFamily(EventLineType type, EventLineType other) {
  // Positive and negative X moves map to one value and positive and negative Y moves to another.
  // Every other type is only its own family, so an edit may flip a move's direction but not change
  // its kind.
  auto family = [](EventLineType t) {
    switch (t) {
      case EventLineType::kMoveXPositive:
      case EventLineType::kMoveXNegative:
        return 3;
      case EventLineType::kMoveYPositive:
      case EventLineType::kMoveYNegative:
        return 5;
      default:
        return static_cast<int>(t);
    }
  };
  return family(type) == family(other);
}

// One line operation of "macro edit", as the command line gives it.
struct EditStep {
  std::string op;  // delete, edit, insert-delay, insert-x, insert-y
  // A 0-based row as `macro show` numbers them, i.e. line row + 1.
  std::size_t row = 0;
  std::string side;   // front or back, for the inserts
  std::string value;  // the new line for edit, the value for the inserts
};

// The insert combo's base index for each insert. Choosing "back" adds 1 in EditOperation.
int OperationOf(const std::string& insert) {
  if (insert == "insert-delay") return 0;
  if (insert == "insert-x") return 4;
  return 6;  // insert-y
}

// The operations from the command line, every one checked as far as it can be before any is
// carried out, so that a mistake anywhere changes nothing. Nothing, with the exit code printed,
// on a mistake.
std::optional<std::vector<EditStep>> ParseEditSteps(std::span<const std::string> args, int& code) {
  std::vector<EditStep> steps;
  const auto refuse = [&code](const std::string& message) {
    code = Fail(kExitUsage, message);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    EditStep step;
    step.op = args[i];
    const std::string& op = step.op;
    if (op != "delete" && op != "edit" && op != "insert-delay" && op != "insert-x" &&
        op != "insert-y") {
      return refuse(
          "macro edit: operations are delete ROW, insert-delay ROW front|back MS, "
          "insert-x ROW front|back VALUE, insert-y ROW front|back VALUE, edit ROW LINE");
    }
    // Advances `i`, so the arguments consumed here are skipped by the outer loop. It returns
    // nothing when the arguments run out.
    auto take = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    const auto row_text = take();
    // Only parsed here; the range depends on the lines left by earlier steps and is checked in
    // EditOperation.
    const auto row = row_text ? ParseNumber(*row_text) : std::nullopt;
    if (!row) return refuse("macro edit " + op + ": give ROW, a row number");
    step.row = *row;
    if (op == "edit") {
      const auto line = take();
      if (!line) return refuse("macro edit edit: give ROW and the new event LINE");
      // A syntax check only. The error text is cut to 120 characters.
      if (auto bytes = EventLineBytes(*line); !bytes) {
        return refuse("macro edit: " + Bounded(bytes.error().Text(), 120));
      }
      step.value = *line;
    } else if (op != "delete") {
      const auto side = take();
      const auto value = take();
      if (!side || (*side != "front" && *side != "back") || !value) {
        return refuse("macro edit " + op + ": give ROW, front or back, and the value");
      }
      // The value as the insert panel's field takes it; what the field would correct is refused.
      const int operation = OperationOf(op);
      const NumericFieldRule& rule =
          *MacroEditor::InsertFieldRule(static_cast<InsertOperation>(operation));
      // A value the field would correct is refused rather than corrected.
      if (!rule.Takes(*value)) {
        return refuse("macro edit " + op + ": " + (operation == 0 ? "MS" : "VALUE") + " takes " +
                      rule.RangeText() + ", not " + Quoted(*value));
      }
      step.side = *side;
      step.value = *value;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// Carries out one checked operation on the open macro; what depends on the lines the steps
// before left (the row, the kind of an edited line, the edit dialog's range) is checked here.
int EditOperation(MacroEditor& editor, const EditStep& step) {
  const std::string& op = step.op;
  // The header line is not a row, so three lines give rows 0 and 1, and no lines give none.
  const std::size_t rows = editor.lines().empty() ? 0 : editor.lines().size() - 1;
  // Checked at run time because earlier steps change the row count. For example, with 3 rows,
  // "delete 0 delete 2" fails on the second step after the first was already carried out and
  // saved.
  if (step.row >= rows) {
    return Fail(kExitUsage, "macro edit " + op + ": ROW is a row from 0 to " +
                                (rows == 0 ? std::string("(none: the macro is empty)")
                                           : std::to_string(rows - 1)));
  }
  // Selects the row, as clicking in the list does, before any button acts on it.
  editor.LB_macroClick(step.row);
  if (op == "delete") return Report("edit", editor.Btn_DelClick());
  if (op == "edit") {
    const std::string& line = step.value;
    // The row's line is at index row + 1.
    const auto old_type = *EventLineTypeOf(editor.lines()[step.row + 1]);
    if (!SameFamily(old_type, *EventLineTypeOf(line))) {
      return Fail(kExitUsage, "macro edit: row " + std::to_string(step.row) +
                                  " is a line of type " + std::to_string(int(old_type)) +
                                  "; an edit keeps the kind of event");
    }
    // Delays, moves and repeat starts are edited through their dialog, whose field takes the
    // line's value as the window's does; key lines are taken as given.
    editor.Btn_EditClick();
    MacroInputDialog* dialog = editor.edit_dialog();
    // Without a dialog the line is a key line: the edit state is closed and the line is replaced
    // as given.
    if (!dialog) {
      editor.EditDialogClose();
      return Report("edit", editor.ReplaceLine(step.row, line));
    }
    const auto text = EditDialogTextOf(line);
    if (!text || !dialog->rule()->Takes(*text)) {
      // The range text is read before EditDialogClose.
      const std::string range = dialog->rule()->RangeText();
      editor.EditDialogClose();
      return Fail(kExitUsage, "macro edit edit: row " + std::to_string(step.row) + " takes " +
                                  range + ", not " + Quoted(text.value_or(line)));
    }
    dialog->SetText(*text);
    return Report("edit", editor.EditDialogOk());
  }
  const int operation = OperationOf(op);
  editor.Btn_InsertClick();
  // For example, insert-x back selects item 4 + 1 = 5.
  editor.CB_InsertChange(operation + (step.side == "back" ? 1 : 0));
  if (operation == 0) editor.SetInsertDelayText(step.value);
  if (operation == 4) editor.SetXAxisText(step.value);
  if (operation == 6) editor.SetYAxisText(step.value);
  return Report("edit", editor.Btn_OKClick());
}

int Edit(Context& context, std::span<const std::string> args) {
  if (args.size() < 2) return Fail(kExitUsage, "usage: macro edit NAME OPERATION...");
  int code = kExitOk;
  // Every step is parsed before the library is opened, so a syntax error anywhere changes nothing.
  const auto steps = ParseEditSteps(args.subspan(1), code);
  if (!steps) return code;
  MacroEditor* editor = OpenInEditor(context, "edit", args[0], code);
  if (!editor) return code;
  // Stops at the first failing step. Steps before it have already been carried out and saved.
  for (const EditStep& step : *steps) {
    if (int result = EditOperation(*editor, step); result != kExitOk) return result;
  }
  std::string out;
  for (const auto& line : editor->lines()) out += line + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

int Export(Context& context, std::span<const std::string> args) {
  bool force = false;
  std::vector<std::string> plain;
  for (const auto& arg : args) {
    if (arg == "--force") {
      force = true;
    } else if (arg.starts_with("--")) {
      return Fail(kExitUsage, "usage: macro export FILE [NAME] [--force]");
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.empty() || plain.size() > 2) {
    return Fail(kExitUsage, "usage: macro export FILE [NAME] [--force]");
  }
  int code = kExitOk;
  AppSession* session = OpenLibrary(context, code);
  if (!session) return code;
  const MacroLibrary& library = session->state().macro_library;
  std::vector<std::uint8_t> bytes;
  // With NAME only that macro's entry is written; without it the whole library's bytes are.
  if (plain.size() == 2) {
    auto row = FindMacro(library, "export", plain[1], code);
    if (!row) return code;
    const auto entry = library.entry(library.rows()[*row]);
    bytes.assign(entry.begin(), entry.end());
  } else {
    bytes = library.Bytes();
  }
  const auto written =
      WriteMacroExport(bytes, {plain[0], force ? Overwrite::kReplace : Overwrite::kRefuse}, {});
  if (!written) {
    const ExportError& error = written.error();
    if (error.kind == ExportError::kExists) {
      return Fail(kExitFile,
                  "macro export: " + error.path.string() + " exists; add --force to replace it");
    }
    return Fail(kExitFile, error.error.Text());
  }
  // Prints the path WriteMacroExport returns, which is the file actually written.
  std::printf("%s\n", written->string().c_str());
  return kExitOk;
}

int Import(Context& context, std::span<const std::string> args) {
  bool all = false;
  std::optional<std::string> file;
  for (const auto& arg : args) {
    if (arg == "--all") {
      all = true;
    } else if (!file && !arg.starts_with("--")) {
      file = arg;
    } else {
      return Fail(kExitUsage, "usage: macro import FILE [--all]");
    }
  }
  if (!file) return Fail(kExitUsage, "usage: macro import FILE [--all]");
  int code = kExitOk;
  AppSession* session = OpenLibrary(context, code);
  if (!session) return code;
  MacroLibrary& library = session->state().macro_library;
  auto bytes = ReadMacroImport(*file, library, all);
  if (!bytes) return Fail(kExitFile, bytes.error().Text());
  // With --all the file replaces the whole library; otherwise its macro is added as one entry.
  return Report("import", all ? library.ImportAll(*bytes) : library.ImportEntry(*bytes));
}

// For the commands that also talk to the mouse: a configuration run with the library loaded.
std::unique_ptr<ConfigRun> OpenLibraryRun(Context& context, int& code) {
  // Loads the library before creating the configuration run, so a library error is reported first.
  if (!OpenLibrary(context, code)) return nullptr;
  return ConfigRun::Create(context, code);
}

int ImportBase(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: macro import-base FILE");
  int code = kExitOk;
  auto run = OpenLibraryRun(context, code);
  if (!run) return code;
  // Checked before the file is read or the mouse opened.
  if (!run->flows().BaseMacroImportOffered()) {
    return Fail(kExitUsage, "macro import-base: the mouse's macro slots exist in eeprom mode only");
  }
  // The file is read before the mouse is opened: one that cannot be read leaves it untouched.
  auto file = ReadBaseMacroImport(args[0]);
  if (!file) return Fail(kExitFile, file.error().Text());
  if (!run->Open()) return kExitDevice;
  return run->Report(run->flows().ImportBaseMacro(*file));
}

// "office.N" or "gaming.N": key mode 1 or 2 and button 1..9.
std::optional<std::pair<int, int>> ParseButton(std::string_view text) {
  int key_mode = 0;
  // Both prefixes are seven characters long, so a single remove_prefix(7) serves either.
  if (text.starts_with("office.")) key_mode = 1;
  if (text.starts_with("gaming.")) key_mode = 2;
  if (key_mode == 0) return std::nullopt;
  text.remove_prefix(7);
  // Exactly one digit 1..9: "gaming.10" and "gaming.0" are refused.
  if (text.size() != 1 || text[0] < '1' || text[0] > '9') return std::nullopt;
  return std::pair{key_mode, text[0] - '0'};
}

int Assign(Context& context, std::span<const std::string> args) {
  bool engineer = false;
  std::vector<std::string> plain;
  for (const auto& arg : args) {
    if (arg == "--engineer") {
      engineer = true;
    } else {
      plain.push_back(arg);
    }
  }
  // Needs exactly two arguments that are not options; --engineer may appear anywhere among them.
  const auto button = plain.size() == 2 ? ParseButton(plain[0]) : std::nullopt;
  if (!button) {
    return Fail(kExitUsage, "usage: macro assign [--engineer] office.N|gaming.N NAME (N 1..9)");
  }
  int code = kExitOk;
  auto run = OpenLibraryRun(context, code);
  if (!run) return code;
  AppState& state = run->state();
  auto row = FindMacro(state.macro_library, "assign", plain[1], code);
  if (!row) return code;
  // Refused after the macro was found but before connecting.
  if (engineer && state.driver_only()) {
    return Fail(kExitUsage, "macro assign: the engineer page's slots exist in eeprom mode only");
  }
  // A full read, so the slots hold the mouse's macros and a macro already in one is found there.
  if (int read = run->Connect(/*full_read=*/true); read != kExitOk) return read;
  const auto [key_mode, number] = *button;
  const ButtonSelection selection{engineer ? ButtonView::kEngineerPage : ButtonView::kMainPage,
                                  key_mode, number};
  const MacroAssignment assigned = AssignLibraryMacro(state, selection, *row);
  if (assigned.refusal != MacroRefusal::kNone) {
    return Fail(kExitDevice, "macro assign: " + MacroRefusalText(assigned.refusal));
  }
  // The assignment reaches the mouse only through the apply. The code is printed only when the
  // apply succeeded.
  if (int applied = run->Report(run->flows().BtnApplyClick()); applied != kExitOk) return applied;
  std::printf("%s %s\n", plain[0].c_str(), assigned.code.c_str());
  return kExitOk;
}

struct Subcommand {
  std::string_view name;
  int (*run)(Context& context, std::span<const std::string> args);
};

// Searched linearly by MacroCommand; an unknown name is a usage error.
constexpr Subcommand kSubcommands[] = {
    {"list", List},     {"show", Show},
    {"new", New},       {"rename", Rename},
    {"delete", Delete}, {"set", Set},
    {"edit", Edit},     {"export", Export},
    {"import", Import}, {"import-base", ImportBase},
    {"assign", Assign}, {"record", Record},
};

}  // namespace

int MacroCommand(Context& context, std::span<const std::string> args) {
  if (args.empty()) return Fail(kExitUsage, "macro: give a subcommand (see --help)");
  for (const auto& sub : kSubcommands) {
    // The subcommand receives the arguments without its own name.
    if (sub.name == args[0]) return sub.run(context, args.subspan(1));
  }
  return Fail(kExitUsage, "macro: unknown subcommand " + Quoted(args[0]) + " (see --help)");
}

}  // namespace zelt::cli
