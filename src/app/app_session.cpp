/*
 * Builds a session in a fixed order: the transport (the caller's, the virtual mouse or the
 * platform's), an optional tracing wrapper over it, the clock, the device link with its ownership,
 * then the settings, languages, application state, models and flows, each holding references to
 * parts made before it. The two recorders and their input captures are made only on first use. The
 * destructor takes parts down so that none outlives what it uses. Finish releases the command hold
 * and then reports any write-back error from the virtual state file.
 */
#include "app/app_session.h"

#include "app/editor_models.h"
#include "app/page_navigation.h"
#include "config/builtin_images.h"
#include "device/driver_memory.h"
#include "device/platform.h"
#include "device/tracing_transport.h"
#include "emulator/virtual_clock.h"
#include "emulator/virtual_filter_driver.h"
#include "emulator/virtual_mouse.h"
#include "emulator/virtual_state_file.h"
#include "perf/pointer_desktop.h"
#include "perf/pointer_ini_store.h"
#include "util/file_io.h"

namespace zelt {
namespace {

// kNone gives null, and the recorder then gets no capture of its own; the return after the switch
// covers a value outside the enum.
std::unique_ptr<InputCapture> MakeInputCapture(InputCaptureKind kind) {
  switch (kind) {
    case InputCaptureKind::kNone:
      return nullptr;
    case InputCaptureKind::kX11:
      return CreateX11InputCapture();
  }
  return nullptr;
}

}  // namespace

AppSession::~AppSession() {
  // Recordings stop before their captures and the state they fill go.
  macro_recording_.reset();
  fire_recording_.reset();
  key_test_.reset();  // a running test ends over the link
  // The hold is on the link, so it is released while the link still exists.
  command_hold_.reset();
  // The watch refers to the flows, so it goes before them.
  watch_.reset();
  flows_.reset();
  link_.reset();  // closes the device before the transports go
}

// The memory starts as built-in image 1 and the driver memory starts empty; a state file that
// holds either one replaces it.
Status AppSession::MakeVirtualDevices(const SessionOptions& options) {
  DataBuf memory = options.virtual_memory.value_or(BuiltinImage(1));
  std::vector<std::uint8_t> driver_memory;
  if (!options.virtual_state.empty()) {
    // Read once here so an unusable state file stops the start; the mouse's owner reads it again
    // each time it takes the mouse.
    auto state = ReadVirtualState(options.virtual_state);
    if (!state) return state.error();
    if (state->memory) memory = *state->memory;
    if (state->driver_memory) driver_memory = std::move(*state->driver_memory);
  }
  // Raw pointers are kept before the objects move into their owning fields; moving a unique_ptr
  // leaves the object where it is, so the pointers stay valid.
  auto mouse = std::make_unique<VirtualMouse>(memory, options.faults);
  auto driver = std::make_unique<VirtualFilterDriver>(
      options.faults.driver_id, std::move(driver_memory),
      options.faults.driver_requests_before_failure, options.faults.driver_stuck);
  virtual_mouse_ = mouse.get();
  virtual_driver_ = driver.get();
  if (!options.virtual_state.empty()) {
    // The state file refers to the mouse and the driver, and Create later hands it to the link as
    // its ownership.
    virtual_state_ = std::make_unique<VirtualStateFile>(options.virtual_state, *mouse, *driver);
  }
  base_transport_ = std::move(mouse);
  driver_transport_ = std::move(driver);
  return Ok();
}

// The order matters: the link needs the final transport and clock, and the state, flows and watch
// need the link.
Result<std::unique_ptr<AppSession>> AppSession::Create(const SessionOptions& options, FlowUi& ui) {
  std::unique_ptr<AppSession> session(new AppSession());
  if (options.transport) {
    session->transport_ = options.transport;
  } else if (options.use_virtual) {
    if (Status made = session->MakeVirtualDevices(options); !made) return made.error();
  } else {
    session->base_transport_ = CreatePlatformTransport();
    session->driver_transport_ = CreatePlatformFilterDriver();
    if (!session->base_transport_) {
      return Error{"HID transport", "there is none on this platform; use the virtual mouse"};
    }
    session->ownership_ = CreatePlatformDeviceOwnership();
  }
  // With no caller transport, transport_ points at the virtual mouse or the platform transport
  // made above.
  if (!session->transport_) session->transport_ = session->base_transport_.get();
  if (options.trace) {
    // Tracing wraps whatever transport_ points at, the caller's included, and from here on it
    // takes that transport's place.
    session->tracing_ = std::make_unique<TracingTransport>(*session->transport_, options.trace);
    session->transport_ = session->tracing_.get();
  }
  if (options.clock) {
    session->clock_ = options.clock;
  } else if (options.virtual_time) {
    auto clock = std::make_unique<VirtualClock>();
    session->virtual_clock_ = clock.get();
    session->own_clock_ = std::move(clock);
  } else {
    session->own_clock_ = std::make_unique<SteadyClock>();
  }
  if (!session->clock_) session->clock_ = session->own_clock_.get();
  // The virtual mouse runs on the same clock as the link, whichever clock was chosen.
  if (session->virtual_mouse_) session->virtual_mouse_->set_clock(session->clock_);
  session->link_ = std::make_unique<DeviceLink>(*session->transport_,
                                                session->driver_transport_.get(), *session->clock_);
  // A state file takes precedence over the platform lock; with a caller's transport and no state
  // file, both are null and the link gets no ownership.
  DeviceOwnership* ownership =
      session->virtual_state_ ? session->virtual_state_.get() : session->ownership_.get();
  session->link_->SetOwnership(ownership);

  // Settings the caller gives skip the per-user file, so they add no settings notes.
  Settings settings =
      options.settings ? *options.settings
                       : LoadSettings(UserSettingsPathFromEnvironment(), &session->settings_notes_);
  // The Ap_Mode override applies to either source of settings.
  if (options.ap_mode) SetApMode(settings, *options.ap_mode);
  std::filesystem::path folder =
      options.macro_folder ? *options.macro_folder : MacroFolderOf(settings);
  auto resources = UiResources::BuiltIn();
  if (!resources) return resources.error();
  session->resources_.emplace(std::move(*resources));
  // Messages and captions start in language 1, as the window does.
  session->language_ = session->resources_->language(1);
  session->state_ =
      std::make_unique<AppState>(std::move(settings), session->language_, std::move(folder));
  // The gun key library is read once, at start; one that cannot be read is passed over as a
  // missing one is, with a note.
  AppState& state = *session->state_;
  if (Status loaded = state.gun_library.Load(state.macro_folder / kGunKeyLibraryFileName);
      !loaded) {
    session->settings_notes_.push_back("the gun key library was passed over: " +
                                       loaded.error().Text());
  }
  session->gun_list_ = std::make_unique<GunListModel>(state.gun_library);
  // These lambdas keep a reference to state; the subscription fields are declared after state_ and
  // gun_list_, so they are destroyed before them.
  session->captions_follow_gun_list_ = session->gun_list_->Subscribe([&state] {
    state.models->buttons.Republish();
    state.models->menu.Republish();
  });
  session->captions_follow_macro_library_ =
      state.macro_editor.Subscribe([&state] { state.models->Republish(); });
  // Without a store path there is no pointer settings editor; the desktop list stays empty unless
  // pointer_desktops is also set.
  if (options.pointer_store) {
    session->pointer_store_ = std::make_unique<PointerIniStore>(*options.pointer_store);
    if (options.pointer_desktops) session->pointer_desktops_ = CreatePlatformPointerDesktops();
    std::vector<PointerDesktop*> desktops;
    for (const auto& desktop : session->pointer_desktops_) desktops.push_back(desktop.get());
    state.pointer_settings =
        std::make_unique<PointerSettingsEditor>(*session->pointer_store_, std::move(desktops));
  }
  DeviceLink* link = session->link_.get();
  // The lambda asks the link on each call whether a device is present, instead of copying the
  // answer once.
  state.navigation = std::make_unique<PageNavigation>([link] { return link->has_device(); }, state);
  session->flows_ =
      std::make_unique<ConfigFlows>(*session->state_, *session->link_, ui, *session->clock_);
  session->fire_page_flows_ =
      std::make_unique<FirePageFlows>(*session->state_, *session->flows_, ui);
  session->watch_ = std::make_unique<PresenceWatch>(*session->state_, *session->link_,
                                                    *session->flows_, ui, *session->clock_);
  session->key_test_ = std::make_unique<KeyTest>(*session->link_, *session->clock_);
  // Kept for the recordings, which are made later, on first use.
  session->ui_ = &ui;
  session->input_capture_ = options.input_capture;
  return session;
}

Status AppSession::Start() {
  // The flows start before the watch opens the mouse, and the watch's status is what Start
  // returns.
  flows_->Start();
  return watch_->OpenMouse();
}

// With built-in languages 1 to 3, SetLanguage(4) returns an error and leaves the current language
// in place.
Status AppSession::SetLanguage(int number) {
  if (!UiResources::IsLanguageNumber(number)) {
    return Error{"language " + std::to_string(number),
                 "there are languages 1 to " + std::to_string(kBuiltInLanguageCount)};
  }
  // Copy-assigning into language_ keeps its address, so models that refer to it pick up the new
  // texts; Refresh then republishes them.
  language_ = resources_->language(number);
  state_->texts = &language_;
  state_->models->Refresh();
  return Ok();
}

Status AppSession::PrepareMacroFolder() { return zelt::PrepareMacroFolder(state_->macro_folder); }

const Status& AppSession::LoadMacroLibrary() {
  // The first outcome is cached, a failure included, so a failed read is never tried again.
  if (!library_read_) library_read_ = state_->macro_library.Load();
  return *library_read_;
}

MacroRecording& AppSession::macro_recording() {
  if (!macro_recording_) {
    macro_capture_ = MakeInputCapture(input_capture_);
    // The macro recorder runs on recording_clock_, a steady clock, whatever clock the session
    // uses; its capture is made first and handed over by raw pointer.
    macro_recording_ =
        std::make_unique<MacroRecording>(*state_, *ui_, recording_clock_, macro_capture_.get());
  }
  return *macro_recording_;
}

FireRecording& AppSession::fire_recording() {
  if (!fire_recording_) {
    fire_capture_ = MakeInputCapture(input_capture_);
    fire_recording_ =
        std::make_unique<FireRecording>(state_->fire_editor, *clock_, fire_capture_.get());
  }
  return *fire_recording_;
}

// Calling this makes both recordings, and their captures, if they do not exist yet.
PageModels AppSession::page_models() {
  AppState& state = *state_;
  return PageModels{.editors = *state.models,
                    .macro_editor = state.macro_editor,
                    .macro_library = state.macro_library,
                    .gun_list = *gun_list_,
                    .fire_page = state.fire_page,
                    .fire_editor = state.fire_editor,
                    .flows = *flows_,
                    .fire_page_flows = *fire_page_flows_,
                    .macro_recording = macro_recording(),
                    .fire_recording = fire_recording(),
                    .key_test = *key_test_,
                    .texts = language_};
}

Status AppSession::ListenForDevices() {
  if (virtual_mouse_) {
    // The virtual mouse is refused before any platform monitor is tried.
    return Error{"device monitor", "the virtual mouse is found by counting only"};
  }
  auto monitor = CreatePlatformDeviceMonitor();
  if (!monitor) return monitor.error();
  device_monitor_ = std::move(*monitor);
  watch_->UseDeviceNotices();
  return Ok();
}

void AppSession::TakeDeviceNotices() {
  // Without a monitor this does nothing.
  if (device_monitor_) watch_->DeviceChanged(device_monitor_->Drain());
}

Status AppSession::HoldDevice() {
  // A second call while the hold is kept returns Ok without locking again.
  if (command_hold_) return Ok();
  auto hold = link_->HoldDevice();
  if (!hold) return hold.error();
  command_hold_.emplace(std::move(*hold));
  return Ok();
}

Status AppSession::Finish() {
  // The hold is released first, which gives the mouse up, and only then is a write error from the
  // state file collected.
  command_hold_.reset();
  if (!virtual_state_) return Ok();
  if (auto error = virtual_state_->TakeWriteError()) return *error;
  return Ok();
}

}  // namespace zelt
