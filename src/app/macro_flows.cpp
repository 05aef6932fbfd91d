// The flow of the engineer page's Import Base Macro.

#include <algorithm>

#include "app/config_flows.h"
#include "device/device_memory.h"

namespace zelt {

bool ConfigFlows::BaseMacroImportOffered() const { return !context_.state.driver_only(); }

FlowOutcome ConfigFlows::ImportBaseMacro(std::span<const std::uint8_t> file_bytes) {
  FlowContext& c = context_;
  c.failure.reset();
  if (!BaseMacroImportOffered()) return FlowOutcome::kNotOffered;
  MacroPagesACopy& pages = c.state.copies.macro_pages_a;
  std::copy_n(file_bytes.begin(), std::min(file_bytes.size(), pages.size()), pages.begin());
  c.state.macro_slots.ReadAndRefreshMacro(pages, c.state.copies.macro_pages_b);

  c.BeginFlow();
  FlowOutcome outcome = FlowOutcome::kDone;
  const SessionStart session = OpenSession(c.link);
  if (!session.usable()) {
    outcome = FlowOutcome::kSessionRefused;
  } else if (!session.ready || session.memory_type == 0) {
    outcome = FlowOutcome::kNotReady;
  } else if (!c.Check(WriteMemory(c.link, c.ui, regions::kMacroPagesA.offset,
                                  static_cast<std::uint16_t>(pages.size()), pages))) {
    outcome = FlowOutcome::kTransferFailed;
  }
  outcome = c.CloseSessionAfter(outcome);
  c.EndFlow();
  return outcome;
}

}  // namespace zelt
