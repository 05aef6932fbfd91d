// Feeds outside bytes to the adoption of an image as a mouse hands it over: the section checks,
// every editor's reading of its fields, and the building of the image that an apply sends, all
// through the window's buttons on the virtual mouse in virtual time. Besides running under the
// address checks it holds the round trip to its promise: once an image has been through the
// editors, reading and applying it again changes nothing in the mouse.

#include <algorithm>
#include <cstdint>

#include "emulator/virtual_mouse.h"
#include "virtual_session.h"

using namespace zelt;
using zelt::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DataBuf image = BuiltinImage(1);
  std::copy_n(data, std::min(size, image.size()), image.begin());
  AppSession& session = fuzz::RestartedVirtualSession(image);
  ConfigFlows& flows = session.flows();
  // Codes the mouse may refuse leave nothing read and nothing to compare.
  if (flows.ReadDevInfo(false) != FlowOutcome::kDone) return 0;
  Require(flows.BtnApplyClick() == FlowOutcome::kDone);
  const DataBuf once = session.virtual_mouse()->memory();

  Require(flows.ReadDevInfo(false) == FlowOutcome::kDone);
  Require(flows.BtnApplyClick() == FlowOutcome::kDone);
  Require(session.virtual_mouse()->memory() == once);
  return 0;
}
