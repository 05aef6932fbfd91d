// Feeds outside bytes to the macro library's reading of its own file at start-up and of import
// files (Import One and Import All), in both shapes, in memory as the file layer hands them over.
// Besides running under the address checks it holds the library to its promises: every name in
// the list can be stored again, every record decodes within its bytes, and what the library would
// save reads back with the same names and bytes.

#include <algorithm>
#include <cstdint>
#include <span>

#include "macros/macro_library.h"
#include "scratch_folder.h"

namespace {

using zelt::fuzz::Require;

using zelt::MacroEntries;
using zelt::MacroRecordFormat;
using zelt::MacroRefusal;

void CheckNamesAndRecords(const MacroEntries& library) {
  Require(library.names().size() == library.rows().size());
  Require(library.names().size() <= library.entry_count());
  for (std::size_t row = 0; row < library.names().size(); ++row) {
    Require(zelt::EncodeMacroName(library.names()[row]).ok());
    const auto record = library.record(library.rows()[row]);
    Require(record.size() == library.record_size());
    const auto macro = zelt::DecodeMacroRecord(record, library.format());
    Require(macro.empty == macro.lines.empty());
  }
}

// What the library would save reads back as it was.
void CheckReload(const MacroEntries& library) {
  const MacroEntries again(library.format(), library.Bytes());
  Require(again.Bytes() == library.Bytes());
  Require(again.names() == library.names());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const MacroRecordFormat format =
      selector & 1 ? MacroRecordFormat::kDriver : MacroRecordFormat::kEeprom;

  if (selector & 2) {
    // The bytes as the library file found at start.
    MacroEntries library(format, bytes);
    CheckNamesAndRecords(library);
    if (library.Add("fuzz") == MacroRefusal::kNone) CheckReload(library);
    return 0;
  }
  MacroEntries library(format);
  Require(library.Add("a") == MacroRefusal::kNone);
  // The bytes as an import file, read as far as the import reads: one entry, then the whole
  // library.
  (void)library.Import(bytes.first(std::min(bytes.size(), library.ImportReadLimit(false))));
  CheckNamesAndRecords(library);
  library.ReadEntries(bytes.first(std::min(bytes.size(), library.ImportReadLimit(true))));
  CheckNamesAndRecords(library);
  CheckReload(library);
  return 0;
}
