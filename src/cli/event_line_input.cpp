#include "cli/event_line_input.h"

#include <iostream>

#include "cli/cli.h"
#include "macros/event_line.h"
#include "util/hex.h"

namespace zelt::cli {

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
    if (length > text.size() - i) length = 0;
    for (std::size_t k = 1; k < length; ++k) {
      if (!continuation(text[i + k])) length = 0;
    }
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) length = 0;
    if (length == 0) {
      escape(out, byte);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  if (i < text.size()) out += "…";
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + Bounded(text, 60) + "\""; }

int ReadEventLines(std::string_view command, std::vector<std::string>& lines) {
  // Even the largest record, written out by macro-lines with its comments, is a small fraction
  // of this; the bound keeps endless input (yes, /dev/zero) from being read forever.
  constexpr std::size_t kMaxInputBytes = 1 << 20;
  std::size_t input_bytes = 0;
  lines.clear();
  std::string input;
  for (int number = 1;; ++number) {
    input.clear();
    bool got_any = false;
    for (char c; std::cin.get(c);) {
      got_any = true;
      if (++input_bytes > kMaxInputBytes) {
        return Fail(kExitUsage, std::string(command) +
                                    ": standard input holds more than 1 MiB; a record "
                                    "is made from far fewer lines");
      }
      if (c == '\n') break;
      input += c;
    }
    if (!got_any) break;
    std::string_view line = Trim(input);
    if (line.empty() || line[0] == '#') continue;
    std::string where = std::string(command) + ": line " + std::to_string(number) + ": ";
    if (lines.empty()) {
      if (line.find(' ') == std::string_view::npos) {
        if (!ParseDelayModeLine(line)) {
          return Fail(kExitUsage, where + Quoted(line) +
                                      " is no delay-mode line (00, 01 and milliseconds, or 10)");
        }
        lines.emplace_back(line);
        continue;
      }
      lines.emplace_back("00");
    }
    if (auto bytes = EventLineBytes(line); !bytes) {
      return Fail(kExitUsage, where + Quoted(line) + ": " + Bounded(bytes.error().reason, 120));
    }
    lines.emplace_back(line);
  }
  if (std::cin.bad())
    return Fail(kExitFile, std::string(command) + ": standard input could not be read");
  return kExitOk;
}

int ParseMacroAttribute(std::string_view command, std::string_view option,
                        MacroAttributes& attributes) {
  const std::string name(command);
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
    if (!count || *count < 1 || *count > 255) {
      return Fail(kExitUsage, name + ": --repeat is none, a count from 1 to 255 or endless");
    }
    attributes.repeat = {MacroRepeatKind::kCount, static_cast<int>(*count)};
  }
  return kExitOk;
}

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
