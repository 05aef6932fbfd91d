/*
 * Reads a macro's event lines from standard input and checks them before use, and parses the macro
 * option flags. ReadEventLines reads at most a bounded amount, then hands the text to
 * ParseEventLines. ParseEventLines trims each line, skips blank and '#' lines, and makes sure the
 * result opens with a delay-mode line. Errors quote the offending line through Quoted and Bounded,
 * which cap its length and escape bytes that would not print.
 */
#include "cli/event_line_input.h"

#include <iostream>

#include "cli/cli.h"
#include "config/event_line.h"
#include "util/hex.h"

namespace zelt::cli {

// An all-blank line gives an empty view.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n";
  std::size_t begin = text.find_first_not_of(kBlank);
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(kBlank);
  return text.substr(begin, end - begin + 1);
}

std::string Bounded(std::string_view text, std::size_t max_chars) {
  auto escape = [](std::string& out, unsigned char byte) {
    const std::uint8_t bytes[] = {byte};
    out += "\\x" + FormatHexBytes(bytes);
  };
  auto continuation = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte <= 0xBF;
  };
  std::string out;
  std::size_t i = 0;
  // shown counts characters rather than bytes: a whole UTF-8 sequence, or one escaped byte, counts
  // once.
  for (std::size_t shown = 0; i < text.size() && shown < max_chars; ++shown) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[i++];
      continue;
    }
    // A whole UTF-8 sequence is kept; its length follows from the lead byte.
    std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3
                         : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text is escaped byte by byte.
    if (length > text.size() - i) length = 0;
    for (std::size_t k = 1; k < length; ++k) {
      if (!continuation(text[i + k])) length = 0;
    }
    // Two-byte sequences C2 80 to C2 9F are C1 control characters, so they are escaped.
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) length = 0;
    if (length == 0) {
      escape(out, byte);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  // The ellipsis marks text that was cut at max_chars.
  if (i < text.size()) out += "…";
  return out;
}

// At most 60 characters of the line are shown, inside quotes.
std::string Quoted(std::string_view text) { return "\"" + Bounded(text, 60) + "\""; }

Result<std::vector<std::string>> ParseEventLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t number = 0;
  // Lines are numbered from 1, with blank and comment lines counted. A final newline adds no empty
  // line, because the loop stops at the end of the text.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(number);
    // The first kept line without a space must be a delay-mode line. A first line with a space
    // gets "00" put before it and is parsed as an event.
    if (lines.empty()) {
      if (line.find(' ') == std::string_view::npos) {
        if (!ParseDelayModeLine(line)) {
          return Error{where,
                       Quoted(line) + " is no delay-mode line (00, 01 and milliseconds, or 10)"};
        }
        lines.emplace_back(line);
        continue;
      }
      lines.emplace_back("00");
    }
    if (auto bytes = EventLineBytes(line); !bytes) {
      return Error{where, Quoted(line) + ": " + Bounded(bytes.error().reason, 120)};
    }
    lines.emplace_back(line);
  }
  return lines;
}

int ReadEventLines(std::string_view command, std::vector<std::string>& lines) {
  // Even the largest record, written out by macro-lines with its comments, is a small fraction
  // of this; the bound keeps endless input (yes, /dev/zero) from being read forever.
  constexpr std::size_t kMaxInputBytes = 1 << 20;
  std::string input;
  char chunk[1 << 16];
  // Reading stops once the input passes the limit, so at most one chunk more than it is held.
  while (input.size() <= kMaxInputBytes && std::cin.read(chunk, sizeof chunk).gcount() > 0) {
    input.append(chunk, static_cast<std::size_t>(std::cin.gcount()));
  }
  if (input.size() > kMaxInputBytes) {
    return Fail(kExitUsage, std::string(command) +
                                ": standard input holds more than 1 MiB; a record is made from "
                                "far fewer lines");
  }
  // bad() marks a failed read, which is told apart from a normal end of input.
  if (std::cin.bad()) {
    return Fail(kExitFile, std::string(command) + ": standard input could not be read");
  }
  auto parsed = ParseEventLines(input);
  if (!parsed) return Fail(kExitUsage, std::string(command) + ": " + parsed.error().Text());
  lines = std::move(*parsed);
  return kExitOk;
}

int ParseMacroAttribute(std::string_view command, std::string_view option,
                        MacroAttributes& attributes) {
  const std::string name(command);
  // "--stop=1" means stop on release and "--stop=0" means stop after the macro.
  if (option == "--stop=0" || option == "--stop=1") {
    attributes.stop_mode = option.back() == '1' ? kStopOnRelease : kStopAfterMacro;
    return kExitOk;
  }
  if (option.starts_with("--stop=")) return Fail(kExitUsage, name + ": --stop is 0 or 1");
  std::string_view value = option.substr(9);
  if (value == "none") {
    attributes.repeat = {};
  } else if (value == "endless") {
    attributes.repeat = {MacroRepeatKind::kEndless, 0};
  } else {
    auto count = ParseNumber(value);
    // Counts from 1 to 255 are accepted; 0 or 256 is refused.
    if (!count || *count < 1 || *count > 255) {
      return Fail(kExitUsage, name + ": --repeat is none, a count from 1 to 255 or endless");
    }
    attributes.repeat = {MacroRepeatKind::kCount, static_cast<int>(*count)};
  }
  return kExitOk;
}

// Gives back the words the --repeat option takes: a count, "endless", or "none".
std::string RepeatText(const MacroRepeat& repeat) {
  switch (repeat.kind) {
    case MacroRepeatKind::kCount:
      return std::to_string(repeat.count);
    case MacroRepeatKind::kEndless:
      return "endless";
    case MacroRepeatKind::kNone:
      break;
  }
  return "none";
}

}  // namespace zelt::cli
