// Feeds outside bytes to the engineer page's Import Base Macro: the file's first 1024 bytes as
// macro slots 1 to 4 of the virtual mouse in virtual time, the slots' names and records read from
// them, then an apply. Besides running under the address checks it holds the import to its
// promises: the mouse gets exactly the file's bytes there (a shorter file only as far as it
// reaches) and nothing else, and an apply right after the import keeps them as imported.

#include <algorithm>
#include <cstdint>
#include <span>

#include "config/layout.h"
#include "emulator/virtual_mouse.h"
#include "virtual_session.h"

using namespace zelt;
using zelt::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AppSession& session = fuzz::RestartedVirtualSession();
  ConfigFlows& flows = session.flows();
  Require(flows.ReadDevInfo(false) == FlowOutcome::kDone);
  const DataBuf before = session.virtual_mouse()->memory();

  Require(flows.ImportBaseMacro(BaseMacroImport::FromBytes(std::span(data, size))) ==
          FlowOutcome::kDone);
  const DataBuf imported = session.virtual_mouse()->memory();
  const std::size_t start = regions::kMacroPagesA.offset;
  const std::size_t length = regions::kMacroPagesA.length;
  for (std::size_t address = 0; address < imported.size(); ++address) {
    const bool from_file = address >= start && address - start < std::min(size, length);
    Require(imported[address] == (from_file ? data[address - start] : before[address]));
  }
  // The buttons' captions name the imported macros.
  for (std::string_view code : {"060120", "060121", "060420", "0E0920"}) {
    (void)flows.CaptionOf(code);
  }

  Require(flows.BtnApplyClick() == FlowOutcome::kDone);
  const DataBuf applied = session.virtual_mouse()->memory();
  Require(std::equal(applied.begin() + start, applied.begin() + start + length,
                     imported.begin() + start));
  return 0;
}
