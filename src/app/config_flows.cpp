#include "app/config_flows.h"

#include "app/page_navigation.h"
#include "app/storage_flows.h"
#include "config/builtin_images.h"
#include "util/file_io.h"

namespace zelt {

ConfigFlows::ConfigFlows(AppState& state, DeviceLink& link, FlowUi& ui, Clock& clock)
    : context_(state, link, ui, clock),
      storage_(state.driver_only() ? MakeDriverFlows(context_) : MakeEepromFlows(context_)) {}

ConfigFlows::~ConfigFlows() = default;

std::string ConfigFlows::CaptionOf(std::string_view code) const { return context_.CaptionOf(code); }

void ConfigFlows::Start() {
  context_.SetTimer(PresenceTimer::kPresence, false);
  context_.SetTimer(PresenceTimer::kStartup, false);
  context_.link.CloseDevice();
  context_.state.fire_area_loaded = false;
  context_.state.connection = ConnectionState::kSearching;
  InitNoDevice();
  context_.RefreshPointerSettings();
  context_.state.navigation->ShowMainPage();
  context_.ui.ShowOverlays();
  context_.SetTimer(PresenceTimer::kStartup, true);
}

void ConfigFlows::Close() { context_.link.CloseDevice(); }

FlowOutcome ConfigFlows::ReadDevInfo(bool full_read) {
  context_.failure.reset();
  return Owned([&] { return storage_->Connect(full_read); });
}

void ConfigFlows::InitNoDevice() {
  AppState& state = context_.state;
  state.data_buf = BuiltinImage(1);
  state.macro_slots.ClearSlotNames();
  context_.AdoptImage(true);
  state.macro_slots.ForgetMouseContents();  // image 1's slots are not the mouse's
  state.read_failed = false;
}

void ConfigFlows::EnterNoDevice() {
  ShowNoDeviceState();
  context_.ui.ShowNoDeviceMessage();
}

void ConfigFlows::EnterNoDevice(const Error& open_error) {
  ShowNoDeviceState();
  if (open_error.kind == ErrorKind::kAccessDenied) {
    context_.ui.ShowNoAccessMessage(open_error.Text());
  } else {
    context_.ui.ShowNoDeviceMessage();
  }
}

void ConfigFlows::ShowNoDeviceState() {
  context_.ui.CloseMenus();
  InitNoDevice();
  context_.RefreshPointerSettings();
  context_.state.navigation->ShowMainPage();
  context_.ui.ShowOverlays();
  context_.WatchFromNowOn();
  context_.state.connection = ConnectionState::kNoDevice;
}

FlowOutcome ConfigFlows::BtnReadClick() {
  if (context_.NoDeviceAtButton()) return FlowOutcome::kNoDevice;
  return ReadDevInfo(false);
}

FlowOutcome ConfigFlows::BtnApplyClick() {
  context_.failure.reset();
  context_.PressPause();
  if (context_.NoDeviceAtButton()) return FlowOutcome::kNoDevice;
  context_.ui.CloseMenus();
  // An image whose read failed holds placeholders and repair values, not the mouse's bytes.
  if (context_.state.read_failed) return FlowOutcome::kNotRead;
  return Owned([&] { return storage_->Apply(); });
}

FlowOutcome ConfigFlows::BtnConfirmClick() {
  const FlowOutcome outcome = BtnApplyClick();
  // A write that did not complete keeps the window open, with what it showed about it, so the
  // user neither loses the edits nor takes them for written.
  if (outcome != FlowOutcome::kDone) return outcome;
  context_.PressPause();
  context_.ui.CloseMainWindow();
  Close();
  return outcome;
}

FlowOutcome ConfigFlows::ResetClick(int default_number) {
  context_.failure.reset();
  context_.PressPause();
  if (context_.NoDeviceAtButton()) return FlowOutcome::kNoDevice;
  return Owned([&] { return storage_->Reset(default_number); });
}

FlowOutcome ConfigFlows::BtnDefaultClick() {
  context_.failure.reset();
  context_.PressPause();
  // Without a mouse the engineer page's button ends silently.
  if (!context_.link.has_device()) return FlowOutcome::kNoDevice;
  return Owned([&] { return storage_->Reset(1); });
}

FlowOutcome ConfigFlows::BtnSaveClick() {
  context_.failure.reset();
  context_.ui.CloseMenus();
  if (context_.NoDeviceAtButton()) return FlowOutcome::kNoDevice;
  const auto target = context_.ui.ChooseProfileToSave();
  if (!target) return FlowOutcome::kCancelled;
  return Owned([&] { return storage_->SaveProfile(*target); });
}

FlowOutcome ConfigFlows::BtnLoadClick() {
  context_.failure.reset();
  context_.ui.CloseMenus();
  if (context_.NoDeviceAtButton()) return FlowOutcome::kNoDevice;
  const auto source = context_.ui.ChooseProfileToLoad();
  if (!source) return FlowOutcome::kCancelled;
  return Owned([&] { return storage_->LoadProfile(*source); });
}

FlowOutcome ConfigFlows::OpenFirePage() {
  context_.ui.CloseMenus();
  if (context_.state.fire_area_loaded) return FlowOutcome::kDone;
  context_.state.fire_area_loaded = true;
  context_.failure.reset();
  const FlowOutcome outcome = Owned([&] { return ReadFireArea(context_); });
  // Nothing was read while another program kept the mouse: the next opening tries again.
  if (outcome == FlowOutcome::kDeviceInUse) context_.state.fire_area_loaded = false;
  return outcome;
}

FlowOutcome ConfigFlows::WriteFireMacros() {
  context_.failure.reset();
  // Without a mouse nothing is written, silently, and the editor stays as it is.
  if (!context_.link.has_device()) return FlowOutcome::kNoDevice;
  // Records that were never read from the mouse (its fire area read failed) are not written
  // over the mouse's own.
  if (!context_.state.fire_area_loaded) return FlowOutcome::kNotRead;
  return Owned([&] { return zelt::WriteFireMacros(context_); });
}

FlowOutcome ConfigFlows::ImportFireMacro(const std::filesystem::path& file) {
  context_.failure.reset();
  auto read = ReadFireMacroImport(file);
  if (!read) {
    context_.ui.ShowFileError(read.error().Text());
    return FlowOutcome::kFileError;
  }
  return ImportFireMacro(*read);
}

FlowOutcome ConfigFlows::ImportFireMacro(const FireMacroImport& file) {
  context_.failure.reset();
  if (!context_.link.has_device()) return FlowOutcome::kNoDevice;
  return Owned([&] { return ImportFireImage(context_, file.bytes()); });
}

}  // namespace zelt
