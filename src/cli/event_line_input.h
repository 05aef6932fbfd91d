#pragma once
// Reading what the user gives macro commands: event lines on standard input, the stop-mode and
// repeat options, and quoting user text safely in error messages.

#include <string>
#include <string_view>
#include <vector>

#include "macros/macro_record.h"
#include "util/result.h"

namespace zelt::cli {

std::string_view Trim(std::string_view text);
// At most the first `max_chars` characters of `text`, with "…" when cut. Control characters,
// bytes that are no UTF-8 and the C1 controls are shown as \xNN, so what a user typed or piped
// in can neither flood nor steer the terminal when an error message quotes it.
std::string Bounded(std::string_view text, std::size_t max_chars);
std::string Quoted(std::string_view text);

// Event lines from the text of standard input: lines end at a line feed and are trimmed; blank
// lines and "#" comments are skipped; a first line without a space is the delay-mode line, else
// "00" is put in front. Every line is checked; a bad one is the error "line N: ..." with the line
// quoted as `Quoted` does.
Result<std::vector<std::string>> ParseEventLines(std::string_view text);

// Reads standard input (at most 1 MiB) and its event lines as `ParseEventLines` does. The exit
// code, with the reason printed as "COMMAND: ..." when it is not kExitOk.
int ReadEventLines(std::string_view command, std::vector<std::string>& lines);

// "--stop=0|1" or "--repeat=none|N|endless" into `attributes`; the exit code (usage on a bad
// value, printed with `command`).
int ParseMacroAttribute(std::string_view command, std::string_view option,
                        MacroAttributes& attributes);
// A repeat setting as --repeat takes it: "none", "N" or "endless".
std::string RepeatText(const MacroRepeat& repeat);

}  // namespace zelt::cli
