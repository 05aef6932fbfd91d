#pragma once
// The flows that move the configuration between the mouse (or the filter driver) and the editors,
// as the window's buttons and the presence watch start them: the connect check, Read, Apply,
// Confirm, the resets, the profile files, the fire area read and the no-device state. They run on
// the user-interface thread, talk to the screen only through the flow UI port and keep the
// presence timers' state in the application state. What differs by storage mode is in
// StorageFlows, one implementation per mode.
//
// Each flow returns what became of it. The window shows some outcomes as messages and keeps silent
// about others; the command line reports every one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/app_state.h"
#include "app/flow_context.h"
#include "app/flow_outcome.h"
#include "app/flow_ui.h"
#include "app/macro_files.h"
#include "device/clock.h"
#include "device/device_link.h"

namespace zelt {

class StorageFlows;

class ConfigFlows {
 public:
  // The storage mode is the state's, fixed from here on.
  ConfigFlows(AppState& state, DeviceLink& link, FlowUi& ui, Clock& clock);
  ~ConfigFlows();
  ConfigFlows(const ConfigFlows&) = delete;
  ConfigFlows& operator=(const ConfigFlows&) = delete;

  // Window creation: the editor shows built-in image 1 under the overlays and the start-up timer
  // runs until the first flow ends.
  void Start();
  // Window close: the device handle becomes "none".
  void Close();

  // The connect check after the mouse was opened: a partial read (or a full one for the profile
  // save), or the driver-only connect in driver-only mode.
  FlowOutcome ReadDevInfo(bool full_read);
  // Built-in image 1 in the editor, overlays shown, the no-device notice.
  void EnterNoDevice();
  // The no-device state for a mouse that could not be opened: a mouse this user may not open is
  // explained instead of being called absent.
  void EnterNoDevice(const Error& open_error);

  // The buttons.
  FlowOutcome BtnReadClick();
  FlowOutcome BtnApplyClick();
  // Apply, then the window closes; when the apply did not complete, it stays open.
  FlowOutcome BtnConfirmClick();
  FlowOutcome ResetClick(int default_number);  // the Reset, Confirm 2 and Confirm 3 buttons
  FlowOutcome BtnDefaultClick();               // the engineer page's restore-defaults button
  FlowOutcome BtnSaveClick();
  FlowOutcome BtnLoadClick();
  // The first opening of the fire macro page reads the fire area once.
  FlowOutcome OpenFirePage();
  // The gun key confirm's write: pointer table, Y offsets, colours, fire area. Silent in the
  // window when the mouse is absent (kNoDevice, nothing shown) or not ready; refused (kNotRead)
  // while the fire area holds nothing read from the mouse or a file.
  FlowOutcome WriteFireMacros();
  // The engineer page's "Import Fire Macro" with the file as read: its bytes over the start of
  // the fire area (a shorter file replaces only what it has), and the working records with it
  // once the mouse has them. Without a mouse nothing happens.
  FlowOutcome ImportFireMacro(const FireMacroImport& file);
  // The same reading the file first (the window and zeltctl): one that cannot be read is shown
  // as a file error.
  FlowOutcome ImportFireMacro(const std::filesystem::path& file);
  // The engineer page's Import Base Macro (mouse-memory mode) with the file as read: its bytes
  // become macro slots 1..4 (a shorter file replaces what it has) and are written to the mouse
  // when it is ready. Button codes are not changed.
  // Refused (kNotOffered) in driver-only mode, which has no macro slots in the mouse.
  FlowOutcome ImportBaseMacro(const BaseMacroImport& file);
  bool BaseMacroImportOffered() const;

  // The caption a button with this code shows (the language's text, macro names as last read,
  // gun names). Never talks to the mouse.
  std::string CaptionOf(std::string_view code) const;

  // Why the last flow failed, when a transfer or a driver request said so.
  const std::optional<Error>& failure() const { return context_.failure; }

 private:
  // Runs `flow` as this process's turn with the mouse (DeviceLink::HoldDevice), so no other
  // program's reports come between its own. When another program keeps the mouse too long,
  // nothing runs: the wait's message is shown and is the flow's failure.
  template <typename Flow>
  FlowOutcome Owned(Flow flow) {
    auto hold = context_.link.HoldDevice();
    if (!hold) {
      context_.failure = hold.error();
      context_.ui.ShowDeviceInUse(hold.error().Text());
      return FlowOutcome::kDeviceInUse;
    }
    return flow();
  }
  // Import Base Macro once the mouse is this process's.
  FlowOutcome WriteBaseMacros(std::span<const std::uint8_t> file_bytes);
  // Built-in image 1 in DataBuf and the editors, without device traffic.
  void InitNoDevice();
  // Everything of the no-device state but its message.
  void ShowNoDeviceState();

  FlowContext context_;
  std::unique_ptr<StorageFlows> storage_;
};

}  // namespace zelt
