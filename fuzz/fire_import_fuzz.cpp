// Feeds outside bytes to "Import Fire Macro" as the chosen file, read as the program reads it: the
// fire page opened on the virtual mouse in virtual time, the bytes imported, then the gun key
// confirm. Besides running under the address checks it holds the import to its promises: the
// mouse's fire area gets exactly the file's first 256 bytes (a shorter file only as far as it
// reaches), nothing outside the fire area changes, and a confirm right after the import writes the
// imported records back unchanged.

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
  Require(flows.OpenFirePage() == FlowOutcome::kDone);
  const DataBuf before = session.virtual_mouse()->memory();

  Require(flows.ImportFireMacro(FireMacroImport::FromBytes(std::span(data, size))) ==
          FlowOutcome::kDone);
  const DataBuf imported = session.virtual_mouse()->memory();
  const std::size_t start = regions::kFireArea.offset;
  for (std::size_t address = 0; address < imported.size(); ++address) {
    const bool from_file = address >= start && address - start < std::min<std::size_t>(size, 256);
    Require(imported[address] == (from_file ? data[address - start] : before[address]));
  }

  Require(flows.WriteFireMacros() == FlowOutcome::kDone);
  const DataBuf confirmed = session.virtual_mouse()->memory();
  Require(std::equal(confirmed.begin() + start, confirmed.begin() + start + 256,
                     imported.begin() + start));
  return 0;
}
