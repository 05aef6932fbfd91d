#pragma once
// The composition root: everything a face (the window, zeltctl, a test) needs to run the
// configuration flows, built in one place. It makes the transport (the platform's HID stack or
// the virtual mouse, optionally traced report by report), the filter driver, the clock, the link,
// the settings with their storage mode, the languages and skins, the application state, the flows
// and the presence watch. A face supplies only its flow UI and drives the result.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/config_flows.h"
#include "app/fire_page_flows.h"
#include "app/fire_recording.h"
#include "app/flow_ui.h"
#include "app/language.h"
#include "app/macro_recording.h"
#include "app/page_models.h"
#include "app/page_navigation.h"
#include "app/presence_watch.h"
#include "app/settings.h"
#include "app/skin_layout.h"
#include "app/ui_resources.h"
#include "config/config_image.h"
#include "device/clock.h"
#include "device/device_link.h"
#include "emulator/virtual_mouse_faults.h"
#include "fire/gun_key_library_model.h"
#include "keys/key_test.h"
#include "macros/input_capture.h"
#include "perf/pointer_desktop.h"
#include "perf/pointer_settings_store.h"
#include "util/result.h"

namespace zelt {

class VirtualMouse;
class VirtualFilterDriver;
class VirtualClock;
class VirtualStateFile;
class DeviceOwnership;

// How the recorders hear the keys and buttons of the whole desktop.
enum class InputCaptureKind {
  kNone,  // not at all: the face feeds them its own events (a window without an X server, tests)
  kX11,   // the X server's XInput2 raw events
};

struct SessionOptions {
  // The built-in virtual mouse (and its filter driver) instead of the platform's HID stack.
  bool use_virtual = false;
  // Where the virtual mouse keeps its 2048 bytes between runs (its driver's memory beside it,
  // with ".driver" appended), shared with every process given the same file
  // (emulator/virtual_state_file.h); empty: a fresh mouse that is not kept.
  std::filesystem::path virtual_state;
  // The virtual mouse's memory when no state file gives it (built-in image 1 when unset).
  std::optional<DataBuf> virtual_memory;
  VirtualMouseFaults faults;
  // A transport the caller owns, used instead of the platform's or the virtual mouse (a test's
  // mouse among scripted devices, the hidraw stack of a test machine).
  HidTransport* transport = nullptr;
  // Pauses advance a virtual clock at once instead of waiting.
  bool virtual_time = false;
  // A clock the caller owns, used instead of either (a benchmark's counting clock).
  Clock* clock = nullptr;
  // Called with one line per feature report ("> " sent, "< " received, " !" when it failed).
  std::function<void(const std::string& line)> trace;

  // The settings: built in, overridden by the per-user file, unless given here.
  std::optional<Settings> settings;
  // Overrides Ap_Mode (0 or 2: the mouse's memory; 1: the filter driver).
  std::optional<int> ap_mode;
  // Overrides the macro folder (the Path setting, else the per-user data folder).
  std::optional<std::filesystem::path> macro_folder;
  // The INI file of the desktop pointer settings the window edits; nothing: no pointer settings
  // editor. `pointer_desktops` also carries them to the running desktops (off in tests, so a
  // test never changes the pointer of the desktop it runs on).
  std::optional<std::filesystem::path> pointer_store;
  bool pointer_desktops = false;
  // The recorders' capture; each recorder gets one of its own.
  InputCaptureKind input_capture = InputCaptureKind::kNone;
};

class AppSession {
 public:
  // An error when a virtual state file cannot be used: it is not a regular file, cannot be read,
  // or does not hold exactly 2048 bytes (its driver file: more than the driver memory).
  static Result<std::unique_ptr<AppSession>> Create(const SessionOptions& options, FlowUi& ui);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // Window creation, then the mouse opened as its arrival would open it; without a mouse the
  // no-device state is entered and the reason returned.
  Status Start();

  // Makes this process the mouse's owner until the session ends or Finish, so everything the
  // session does with the mouse is one turn that no other program's reports interleave with
  // (zeltctl holds it for a whole command: its read and its write). An error, naming the lock,
  // when another program keeps the mouse longer than the wait.
  Status HoldDevice();

  // Gives the mouse up. An error when the virtual mouse's memory (or its driver's) could not be
  // written back to a state file on the way; each time this process gave the mouse up, what had
  // changed was written back.
  Status Finish();

  // Listens to the platform's notices of HID devices coming and going, so the presence watch
  // stops counting interfaces after start-up. An error, and counting goes on, where there is no
  // such monitor (no netlink in a sandbox) or the mouse is the virtual one.
  Status ListenForDevices();
  // The monitor's descriptor to wait on in the face's event loop; none without a monitor.
  std::optional<int> device_monitor_fd() const {
    if (!device_monitor_) return std::nullopt;
    return device_monitor_->fd();
  }
  // Hands what the monitor saw to the presence watch; call when its descriptor is readable.
  void TakeDeviceNotices();

  HidTransport& transport() { return *transport_; }
  DeviceLink& link() { return *link_; }
  Clock& clock() { return *clock_; }
  // The current language: of the messages and of every caption the models give.
  const Language& language() const { return language_; }
  int language_number() const { return language_.Number(); }
  // The built-in language or skin `number` (1 to 3), read once: the same object on every call.
  const Language& language(int number) const { return resources_->language(number); }
  const SkinFile& skin(int number) const { return resources_->skin(number); }
  // Makes built-in language `number` the current one; the models show it at once. An error, and
  // the language stays, for a number that names none.
  Status SetLanguage(int number);
  // What was passed over in the per-user settings file (a line that defines nothing, a file that
  // cannot be read; the built-in values stand in for it), and a gun key library that could not
  // be read.
  const std::vector<std::string>& settings_notes() const { return settings_notes_; }
  AppState& state() { return *state_; }
  // The engineer page's gun key list over the state's gun key library. Button captions and the
  // function menu name gun keys by their place in the library, so they follow each change of it.
  GunListModel& gun_list() { return *gun_list_; }
  // Which page the window shows and which page button is marked.
  PageNavigation& navigation() { return *state_->navigation; }

  // Makes the macro folder when it is missing, as on first use; an error when the path is there
  // but is not a folder, or cannot be made.
  Status PrepareMacroFolder();
  // Reads the macro library of the storage mode from the macro folder (CheckPCMacro), the first
  // time only: later calls give the first outcome and read nothing. Not read before a face asks,
  // since zeltctl reads it only for the commands that use it.
  const Status& LoadMacroLibrary();

  // The factory key test on the session's link and clock, one for the session; a face sets
  // itself as its view while it shows it and clears the view before it goes.
  KeyTest& key_test() { return *key_test_; }

  // The macro page's recorder, on a steady clock (the keys and buttons are real, whatever clock
  // the session runs on), and the fire editor's, on the session's clock; each made on first use
  // with its own capture of the kind the options name.
  MacroRecording& macro_recording();
  FireRecording& fire_recording();

  ConfigFlows& flows() { return *flows_; }
  // The fire page's flows over the session's state, flows and UI.
  FirePageFlows& fire_page_flows() { return *fire_page_flows_; }
  // What the window's pages work on; makes the recordings when they are not made yet.
  PageModels page_models();
  PresenceWatch& watch() { return *watch_; }
  // The virtual parts, or null when the session runs on the platform's.
  VirtualMouse* virtual_mouse() { return virtual_mouse_; }
  VirtualFilterDriver* virtual_driver() { return virtual_driver_; }
  VirtualClock* virtual_clock() { return virtual_clock_; }

 private:
  AppSession() = default;
  Status MakeVirtualDevices(const SessionOptions& options);

  std::unique_ptr<HidTransport> base_transport_;
  std::unique_ptr<HidTransport> tracing_;
  HidTransport* transport_ = nullptr;
  std::unique_ptr<FilterDriverTransport> driver_transport_;
  std::unique_ptr<Clock> own_clock_;
  Clock* clock_ = nullptr;
  std::unique_ptr<DeviceLink> link_;
  std::optional<UiResources> resources_;
  // A copy of the current one: the models keep a reference to this object, so it takes the
  // new texts when the language changes.
  Language language_;
  std::vector<std::string> settings_notes_;
  std::unique_ptr<AppState> state_;
  std::unique_ptr<GunListModel> gun_list_;
  GunListModel::Subscription captions_follow_gun_list_;
  // The button captions and the menu's macro list name the macros of the library the macro
  // editor changes.
  MacroEditor::Subscription captions_follow_macro_library_;
  std::optional<Status> library_read_;
  std::unique_ptr<ConfigFlows> flows_;
  std::unique_ptr<FirePageFlows> fire_page_flows_;
  std::unique_ptr<PresenceWatch> watch_;
  std::unique_ptr<KeyTest> key_test_;
  FlowUi* ui_ = nullptr;
  InputCaptureKind input_capture_ = InputCaptureKind::kNone;
  SteadyClock recording_clock_;
  // Declared before the recordings, which stop them when they go.
  std::unique_ptr<InputCapture> macro_capture_;
  std::unique_ptr<InputCapture> fire_capture_;
  std::unique_ptr<MacroRecording> macro_recording_;
  std::unique_ptr<FireRecording> fire_recording_;
  std::unique_ptr<DeviceChangeMonitor> device_monitor_;
  std::unique_ptr<PointerSettingsStore> pointer_store_;
  std::vector<std::unique_ptr<PointerDesktop>> pointer_desktops_;

  VirtualMouse* virtual_mouse_ = nullptr;
  VirtualFilterDriver* virtual_driver_ = nullptr;
  VirtualClock* virtual_clock_ = nullptr;
  // Who else may reach the mouse: the virtual mouse's state file, or the platform's lock.
  std::unique_ptr<VirtualStateFile> virtual_state_;
  std::unique_ptr<DeviceOwnership> ownership_;
  std::optional<DeviceLink::Hold> command_hold_;
};

}  // namespace zelt
