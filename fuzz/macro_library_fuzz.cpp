// Feeds outside bytes to the macro library as its own file at start-up and as import files (Import
// One and Import All), in both shapes. Besides running under the address checks it holds the
// library to its promises: every name in the list can be stored again, every record decodes
// within its bytes, and what the library saves loads back with the same names and bytes.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "macros/macro_library.h"
#include "scratch_folder.h"
#include "util/file_io.h"

namespace {

using zelt::fuzz::Require;
using zelt::fuzz::ScratchFolder;

using zelt::MacroLibrary;
using zelt::MacroRecordFormat;

void CheckNamesAndRecords(const MacroLibrary& library) {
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

// What the library saved loads back as it was.
void CheckReload(const MacroLibrary& library) {
  MacroLibrary again(library.format(), ScratchFolder());
  Require(again.Load().ok());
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
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
    std::filesystem::remove_all(entry.path());
  }

  MacroLibrary library(format, ScratchFolder());
  if (selector & 2) {
    // The bytes as the library file found at start.
    Require(zelt::WriteFileAtomic(library.file_path(), bytes).ok());
    Require(library.Load().ok());
    CheckNamesAndRecords(library);
    if (library.CanAddMacro() && library.AddMacro("fuzz").ok()) CheckReload(library);
    return 0;
  }
  Require(library.Load().ok());
  Require(library.AddMacro("a").ok());
  // The bytes as an import file: one entry, then the whole library.
  const auto one = bytes.first(std::min(bytes.size(), library.ImportReadLimit(false)));
  const zelt::LibraryChange imported = library.ImportEntry(one);
  Require(imported.saved.ok());
  CheckNamesAndRecords(library);
  const auto all = bytes.first(std::min(bytes.size(), library.ImportReadLimit(true)));
  Require(library.ImportAll(all).ok());
  CheckNamesAndRecords(library);
  CheckReload(library);
  return 0;
}
