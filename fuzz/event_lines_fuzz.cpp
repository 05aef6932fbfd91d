// Feeds outside bytes to zeltctl's reading of event lines as standard input would bring them
// (macro-record, macro set), then to the encoding macro-record does with them. The first byte
// picks the record format and the attributes. Besides running under the address checks it holds
// the reading to its promises: every line it takes is a line the encoder and the content list
// understand, what encodes decodes again, and an error names its line and quotes it bounded,
// with no control character that could steer a terminal.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/event_line_input.h"
#include "config/event_line.h"
#include "macros/macro_record.h"

namespace {

using zelt::MacroRecordFormat;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool PrintableForATerminal(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto lines = zelt::cli::ParseEventLines(text);
  if (!lines) {
    const std::string message = lines.error().Text();
    Require(message.starts_with("line "));
    Require(PrintableForATerminal(message));
    Require(message.size() < 400);
    return 0;
  }
  if (lines->empty()) return 0;
  Require(zelt::ParseDelayModeLine(lines->front()).has_value());
  for (std::size_t i = 1; i < lines->size(); ++i) {
    Require(zelt::EventLineBytes((*lines)[i]).ok());
    Require(zelt::ContentRowForLine((*lines)[i]).icon.has_value());
  }

  const MacroRecordFormat format =
      selector & 1 ? MacroRecordFormat::kDriver : MacroRecordFormat::kEeprom;
  zelt::MacroAttributes attributes;
  attributes.stop_mode = static_cast<std::uint8_t>((selector >> 1) & 1);
  attributes.repeat.kind = static_cast<zelt::MacroRepeatKind>((selector >> 2) % 3);
  attributes.repeat.count = 1 + (selector >> 4);
  const auto record = zelt::EncodeMacroLines(*lines, attributes, format);
  if (!record) return 0;
  Require(record->size() == zelt::MacroRecordSize(format));
  // Lines without events make the empty record.
  if (lines->size() == 1) return 0;
  Require(zelt::MacroRecordChecksumMatches(*record, format));
  const zelt::DecodedMacro decoded = zelt::DecodeMacroRecord(*record, format);
  Require(!decoded.stopped && !decoded.lines.empty());
  return 0;
}
