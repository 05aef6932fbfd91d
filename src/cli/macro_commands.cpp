// zeltctl commands that turn macro records into event lines and back, without a mouse.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/event_line_input.h"
#include "cli/macro_library_commands.h"
#include "config/event_line.h"
#include "config/key_tables.h"
#include "macros/macro_record.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

// Decoded key lines carry the name of their key.
const UsageNameFn kUsageName = [](std::uint8_t usage) { return std::string(UsageToName(usage)); };

// Wraps a single byte so that it is formatted exactly like whole records.
std::string HexByte(std::uint8_t byte) {
  std::vector<std::uint8_t> one{byte};
  return FormatHexBytes(one);
}

// Gives one of three texts: the checksum lies outside the record, it matches, or it is wrong with
// the stored and expected bytes.
std::string ChecksumText(std::span<const std::uint8_t> record, MacroRecordFormat format) {
  auto expected = ComputeMacroRecordChecksum(record, format);
  if (!expected) return "checksum outside the record";
  if (MacroRecordChecksumMatches(record, format)) return "checksum ok";
  auto length = MacroRecordLength(record, format);
  // The checksum follows the events. With a 1-byte header for the EEPROM format and 2 bytes for
  // the driver format, an EEPROM record of length 5 stores it at byte 6. This is reached only once
  // the expected checksum could be computed.
  std::size_t position = (format == MacroRecordFormat::kEeprom ? 1 : 2) + *length;
  return "checksum wrong (stored " + HexByte(record[position]) + ", expected " +
         HexByte(*expected) + ")";
}

int MacroLines(Context&, std::span<const std::string> args) {
  MacroRecordFormat format = MacroRecordFormat::kEeprom;
  std::string hex;
  // Arguments that are not options are joined with spaces, so "01 02 03" can be given as one
  // argument or as three.
  for (const auto& arg : args) {
    if (arg == "--driver") {
      format = MacroRecordFormat::kDriver;
    } else if (arg.rfind("--", 0) == 0) {
      return Fail(kExitUsage, "macro-lines: unknown option " + Quoted(arg));
    } else {
      if (!hex.empty()) hex += ' ';
      hex += arg;
    }
  }
  if (hex.empty()) return Fail(kExitUsage, "macro-lines: give the record as hexadecimal bytes");
  auto bytes = ParseHexBytes(hex);
  if (!bytes) {
    return Fail(kExitUsage, "macro-lines: the record is not pairs of hexadecimal digits");
  }
  // Longer input is refused, not cut. For the EEPROM format the message also hints at the driver
  // format's size.
  std::size_t size = MacroRecordSize(format);
  if (bytes->size() > size) {
    return Fail(kExitUsage, "macro-lines: " + std::to_string(bytes->size()) +
                                " bytes given; a record holds " + std::to_string(size) +
                                (format == MacroRecordFormat::kEeprom ? " (--driver: 2016)" : ""));
  }
  bytes->resize(size, 0);  // a short record is zero-filled, as the utility stores records

  DecodedMacro macro = DecodeMacroRecord(*bytes, format, kUsageName);
  std::string out;
  if (macro.empty) {
    out += "# empty record\n";
  } else {
    out += "# stop mode " + std::to_string(macro.stop_mode) + ", repeat " +
           RepeatText(macro.repeat) + ", " + ChecksumText(*bytes, format) + "\n";
    for (const auto& line : macro.lines) out += line + "\n";
    // The first decoded line is the header, so row r describes line r + 1. Three lines give rows 0
    // and 1.
    for (std::size_t row = 0; row + 1 < macro.lines.size(); ++row) {
      MacroContentRow content = ContentRowForLine(macro.lines[row + 1]);
      std::string icon = content.icon ? std::to_string(static_cast<int>(*content.icon)) : "-";
      out += "# row " + std::to_string(row) + ", icon " + icon + ": " + content.text + "\n";
    }
  }
  // Printed even for an empty record, so a decode that stopped early is always reported.
  if (macro.stopped) out += "# decoding stopped: " + macro.stopped->reason + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

int MacroRecord(Context&, std::span<const std::string> args) {
  MacroRecordFormat format = MacroRecordFormat::kEeprom;
  MacroAttributes attributes;
  for (const auto& arg : args) {
    std::string_view text = arg;
    if (text == "--driver") {
      format = MacroRecordFormat::kDriver;
    } else if (text.starts_with("--stop=") || text.starts_with("--repeat=")) {
      if (int code = ParseMacroAttribute("macro-record", text, attributes); code != kExitOk) {
        return code;
      }
    } else {
      // Every positional argument is refused, because the event lines are read from standard
      // input.
      return Fail(kExitUsage, "macro-record: unexpected argument " + Quoted(arg) +
                                  " (the event lines come from standard input)");
    }
  }

  std::vector<std::string> lines;
  // Standard input is read only after all options have parsed.
  if (int code = ReadEventLines("macro-record", lines); code != kExitOk) return code;

  // An encoding error is reported as a usage error with the encoder's text.
  auto record = EncodeMacroLines(lines, attributes, format);
  if (!record) return Fail(kExitUsage, "macro-record: " + record.error().Text());
  std::string out = FormatHexBytes(*record) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

// Several "macro" rows share MacroCommand: each describes one form for the help listing, and
// MacroCommand dispatches on the subcommand.
const Command kMacroCommands[] = {
    {"macro-lines", "[--driver] HEX",
     "decode a hex macro record (zero-filled to size) into event lines", MacroLines},
    {"macro-record", "[--driver] [--stop=0|1] [--repeat=none|N|endless]",
     "encode event lines from standard input into a record", MacroRecord},
    // The library commands: one entry per form, all run by the same dispatcher.
    {"macro", "list", "the macro library: row, name, record length, stop mode", MacroCommand},
    {"macro", "show NAME", "a library macro's event lines, rows, stop mode and repeat",
     MacroCommand},
    {"macro", "new NAME", "add an empty macro to the library", MacroCommand},
    {"macro", "rename OLD NEW", "rename a library macro", MacroCommand},
    {"macro", "delete NAME", "delete a library macro", MacroCommand},
    {"macro", "set NAME [--stop=0|1] [--repeat=none|N|endless]",
     "replace a macro's events with event lines from standard input", MacroCommand},
    {"macro", "edit NAME OPERATION...",
     "line operations: delete ROW, insert-delay ROW front|back MS (0..2040), "
     "insert-x|insert-y ROW front|back VALUE (-128..127), edit ROW LINE (a delay 0..2040 ms); a "
     "value the window's field would correct is refused",
     MacroCommand},
    {"macro", "export FILE [NAME] [--force]", "write one macro (or the whole library) to FILE.bin",
     MacroCommand},
    {"macro", "import FILE [--all]", "add the macro of FILE (or replace the library with it)",
     MacroCommand},
    {"macro", "import-base FILE", "write FILE's first four macros into mouse slots 1..4",
     MacroCommand},
    {"macro", "record NAME [--delay=recorded|fixed:MS|none] [--for=SECONDS]",
     "record keys and mouse buttons system-wide (X11) into a macro until the time is up or "
     "Enter, then save",
     MacroCommand},
    {"macro", "assign [--engineer] office.N|gaming.N NAME",
     "give button N the library macro, then apply; --engineer: slots 1..4 only, as the engineer "
     "page",
     MacroCommand},
};

}  // namespace

std::span<const Command> MacroCommands() { return kMacroCommands; }

}  // namespace zelt::cli
