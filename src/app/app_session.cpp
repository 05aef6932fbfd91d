#include "app/app_session.h"

#include "app/editor_models.h"
#include "config/builtin_images.h"
#include "device/driver_memory.h"
#include "device/platform.h"
#include "device/tracing_transport.h"
#include "emulator/virtual_clock.h"
#include "emulator/virtual_filter_driver.h"
#include "emulator/virtual_mouse.h"
#include "perf/pointer_desktop.h"
#include "perf/pointer_ini_store.h"
#include "util/file_io.h"

namespace zelt {
namespace {

std::filesystem::path DriverStatePath(const std::filesystem::path& state_path) {
  std::filesystem::path path = state_path;
  path += ".driver";
  return path;
}

// The bytes of a state file, at most `limit`; nothing when there is no such file. Anything else
// that is there and is not a readable regular file is an error.
Result<std::optional<std::vector<std::uint8_t>>> ReadStateFile(const std::filesystem::path& path,
                                                               std::size_t limit) {
  const auto kind = InspectPath(path);
  if (!kind) return kind.error();
  if (*kind == PathKind::kMissing) return std::optional<std::vector<std::uint8_t>>();
  auto bytes = ReadFileBytes(path, limit);
  if (!bytes) return bytes.error();
  return std::optional(std::move(*bytes));
}

}  // namespace

AppSession::~AppSession() {
  watch_.reset();
  flows_.reset();
  link_.reset();  // closes the device before the transports go
}

Status AppSession::MakeVirtualDevices(const SessionOptions& options) {
  DataBuf memory = options.virtual_memory.value_or(BuiltinImage(1));
  std::vector<std::uint8_t> driver_memory;
  state_path_ = options.virtual_state;
  if (!state_path_.empty()) {
    // One byte more than the memory, to tell a file that is too long.
    auto bytes = ReadStateFile(state_path_, kImageSize + 1);
    if (!bytes) return bytes.error();
    if (*bytes) {
      if ((*bytes)->size() != kImageSize) {
        return Error{"virtual mouse state", state_path_.string() + " must hold exactly 2048 bytes"};
      }
      std::copy((*bytes)->begin(), (*bytes)->end(), memory.begin());
    }
    const std::filesystem::path driver_path = DriverStatePath(state_path_);
    auto driver_bytes = ReadStateFile(driver_path, kMaxDriverMemory + 1);
    if (!driver_bytes) return driver_bytes.error();
    if (*driver_bytes) {
      if ((*driver_bytes)->size() > kMaxDriverMemory) {
        return Error{"virtual mouse state", driver_path.string() +
                                                " is larger than the driver memory (" +
                                                std::to_string(kMaxDriverMemory) + " bytes)"};
      }
      driver_memory = std::move(**driver_bytes);
    }
  }
  auto mouse = std::make_unique<VirtualMouse>(memory, options.faults);
  auto driver = std::make_unique<VirtualFilterDriver>(
      options.faults.driver_id, std::move(driver_memory),
      options.faults.driver_requests_before_failure, options.faults.driver_stuck);
  virtual_mouse_ = mouse.get();
  virtual_driver_ = driver.get();
  base_transport_ = std::move(mouse);
  driver_transport_ = std::move(driver);
  return Ok();
}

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
  }
  if (!session->transport_) session->transport_ = session->base_transport_.get();
  if (options.trace) {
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
  if (session->virtual_mouse_) session->virtual_mouse_->set_clock(session->clock_);
  session->link_ = std::make_unique<DeviceLink>(*session->transport_,
                                                session->driver_transport_.get(), *session->clock_);

  Settings settings =
      options.settings ? *options.settings
                       : LoadSettings(UserSettingsPathFromEnvironment(), &session->settings_notes_);
  if (options.ap_mode) SetApMode(settings, *options.ap_mode);
  std::filesystem::path folder =
      options.macro_folder ? *options.macro_folder : MacroFolderOf(settings);
  // Messages and captions start in language 1, as the window does.
  session->language_ = Language::LoadBuiltIn(1).value_or(Language());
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
  if (options.pointer_store) {
    session->pointer_store_ = std::make_unique<PointerIniStore>(*options.pointer_store);
    if (options.pointer_desktops) session->pointer_desktops_ = CreatePlatformPointerDesktops();
    std::vector<PointerDesktop*> desktops;
    for (const auto& desktop : session->pointer_desktops_) desktops.push_back(desktop.get());
    state.pointer_settings =
        std::make_unique<PointerSettingsEditor>(*session->pointer_store_, std::move(desktops));
  }
  session->flows_ =
      std::make_unique<ConfigFlows>(*session->state_, *session->link_, ui, *session->clock_);
  session->watch_ = std::make_unique<PresenceWatch>(*session->state_, *session->link_,
                                                    *session->flows_, ui, *session->clock_);
  return session;
}

Status AppSession::Start() {
  flows_->Start();
  return watch_->OpenMouse();
}

void AppSession::SetLanguage(const Language& language) {
  // The models keep a reference to this one language object, so it takes the new texts.
  language_ = language;
  state_->texts = &language_;
  state_->models->Refresh();
}

Status AppSession::ListenForDevices() {
  if (virtual_mouse_) {
    return Error{"device monitor", "the virtual mouse is found by counting only"};
  }
  auto monitor = CreatePlatformDeviceMonitor();
  if (!monitor) return monitor.error();
  device_monitor_ = std::move(*monitor);
  watch_->UseDeviceNotices();
  return Ok();
}

void AppSession::TakeDeviceNotices() {
  if (device_monitor_) watch_->DeviceChanged(device_monitor_->Drain());
}

Status AppSession::Finish() {
  if (!virtual_mouse_ || state_path_.empty()) return Ok();
  const DataBuf memory = virtual_mouse_->memory();
  if (Status written = WriteFileAtomic(state_path_, memory); !written) return written;
  const auto driver_memory = virtual_driver_->memory();
  if (driver_memory.empty()) return Ok();
  return WriteFileAtomic(DriverStatePath(state_path_), driver_memory);
}

}  // namespace zelt
