#pragma once
// The flows that differ by where the configuration lives: in the mouse's memory (EEPROM mode) or
// in the filter driver (driver-only mode). Each storage mode implements them once; the buttons
// (ConfigFlows) run the pressed-button pause and the device check, then the mode's flow.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "app/flow_context.h"
#include "app/flow_outcome.h"

namespace zelt {

class StorageFlows {
 public:
  virtual ~StorageFlows() = default;

  // The connect check after the mouse was opened (`ReadDevInfo`): in EEPROM mode a partial read,
  // or a full one for the profile save; in driver-only mode the driver-only connect.
  virtual FlowOutcome Connect(bool full_read) = 0;
  // Writes the editors' configuration to where it lives (never the remains of a failed read:
  // the buttons check that first).
  virtual FlowOutcome Apply() = 0;
  // Puts default 1, 2 or 3 where the configuration lives and shows it.
  virtual FlowOutcome Reset(int default_number) = 0;
  // Reads everything (a connect with a full read) and writes it to `target`. A read that failed
  // writes no file.
  virtual FlowOutcome SaveProfile(const std::filesystem::path& target) = 0;
  // Loads the profile at `source` and writes it to where the configuration lives.
  virtual FlowOutcome LoadProfile(const std::filesystem::path& source) = 0;
};

std::unique_ptr<StorageFlows> MakeEepromFlows(FlowContext& context);
std::unique_ptr<StorageFlows> MakeDriverFlows(FlowContext& context);

// The first opening of the fire macro page reads the 256-byte fire area of the mouse's memory.
FlowOutcome ReadFireArea(FlowContext& context);
// The gun key confirm: the working records into the fire area copy, then the pointer table, the
// Y offsets, the colours and the fire area written in this order (fire_area_flows.cpp).
FlowOutcome WriteFireMacros(FlowContext& context);
// "Import Fire Macro": `image` (at most 256 bytes) over the start of the fire area copy, which is
// written to the mouse.
FlowOutcome ImportFireImage(FlowContext& context, std::span<const std::uint8_t> image);

}  // namespace zelt
