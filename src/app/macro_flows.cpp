// The flow of the engineer page's Import Base Macro.

#include <algorithm>
#include <vector>

#include "app/config_flows.h"
#include "device/device_memory.h"

namespace zelt {
namespace {

// The first `covered` bytes of the macro pages copy A to the mouse, read back and compared. The
// pages past them are the mouse's: they are read into the copy first (and the slots rebuilt), so
// the editor shows what the mouse holds and nothing else of it is written.
Status WriteBasePages(FlowContext& c, std::uint16_t covered) {
  MacroPagesACopy& pages = c.state.copies.macro_pages_a;
  const Region region = regions::kMacroPagesA;
  if (covered < region.length) {
    std::vector<std::uint8_t> tail(region.length - covered);
    if (Status read = ReadMemory(c.link, c.ui, static_cast<std::uint16_t>(region.offset + covered),
                                 static_cast<std::uint16_t>(tail.size()), tail);
        !read) {
      return read;
    }
    std::copy(tail.begin(), tail.end(), pages.begin() + covered);
    c.state.macro_slots.ReadAndRefreshMacro(pages, c.state.copies.macro_pages_b);
  }
  if (covered == 0) return Ok();
  return WriteMemoryVerified(c.link, c.ui, region.offset, covered, pages);
}

}  // namespace

bool ConfigFlows::BaseMacroImportOffered() const { return !context_.state.driver_only(); }

FlowOutcome ConfigFlows::ImportBaseMacro(const BaseMacroImport& file) {
  context_.failure.reset();
  if (!BaseMacroImportOffered()) return FlowOutcome::kNotOffered;
  return Owned([&] { return WriteBaseMacros(file.bytes()); });
}

FlowOutcome ConfigFlows::WriteBaseMacros(std::span<const std::uint8_t> file_bytes) {
  FlowContext& c = context_;
  MacroPagesACopy& pages = c.state.copies.macro_pages_a;
  // A shorter file replaces only what it has.
  const auto covered = static_cast<std::uint16_t>(std::min(file_bytes.size(), pages.size()));
  std::copy_n(file_bytes.begin(), covered, pages.begin());
  c.state.macro_slots.ReadAndRefreshMacro(pages, c.state.copies.macro_pages_b);

  c.BeginFlow();
  FlowOutcome outcome = FlowOutcome::kDone;
  const SessionStart session = OpenSession(c.link);
  if (!session.usable()) {
    outcome = FlowOutcome::kSessionRefused;
  } else if (!session.ready || session.memory_type == 0) {
    outcome = FlowOutcome::kNotReady;
  } else {
    outcome = c.WriteOutcome(WriteBasePages(c, covered));
  }
  outcome = c.CloseSessionAfter(outcome);
  c.EndFlow();
  return outcome;
}

}  // namespace zelt
