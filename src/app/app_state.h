#pragma once
// What the main window owns, without widgets: the settings and language, the configuration image
// with its working copies, the editors, the macro slots and driver macro list, the flags of the
// flows and the state of the presence watch.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/editors.h"
#include "app/flow_ui.h"
#include "app/macro_assignment.h"
#include "app/settings.h"
#include "config/config_image.h"
#include "fire/fire_editor.h"
#include "fire/fire_page.h"
#include "fire/gun_key_library.h"
#include "macros/driver_macro_list.h"
#include "macros/macro_editor.h"
#include "macros/macro_library.h"
#include "macros/macro_slots.h"
#include "perf/pointer_settings_editor.h"
#include "util/result.h"
#include "util/string_table.h"

namespace zelt {

// Where the configuration lives, fixed at start from Ap_Mode: 1 is the filter driver, 0 and 2
// the mouse's memory.
enum class StorageMode { kEeprom, kDriverOnly };
StorageMode StorageModeOf(const Settings& settings);

// The folder of the macro library, reset files, driver-mode files and the state file: the Path
// setting when it is set, else the per-user data folder (created here when missing), else the
// current folder.
std::filesystem::path MacroFolderOf(const Settings& settings);
// Makes the macro folder when it is missing, as on first use; an error when the path is there but
// is not a folder, or cannot be looked at or made.
Status PrepareMacroFolder(const std::filesystem::path& folder);

// How far the presence watch got with the mouse.
enum class ConnectionState {
  kSearching,   // start-up: nothing decided yet
  kConnected,   // the codes were accepted and the image read
  kRefused,     // the mouse's vendor and product codes are not ones this program may configure
  kNoDevice,    // no mouse: the editor shows built-in image 1 under the overlays
  kReadFailed,  // the mouse (or driver) was found but its configuration could not be read
};
const char* ConnectionStateName(ConnectionState state);

class EditorModels;
class PageNavigation;

struct AppState {
  AppState(Settings settings_in, const StringTable& texts_in, std::filesystem::path macro_folder);
  ~AppState();
  // Not copied: the fire page, the fire editor, the editor models and the macro library's hook
  // hold references into it.
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  StorageMode mode() const { return StorageModeOf(settings); }
  bool driver_only() const { return mode() == StorageMode::kDriverOnly; }

  // The eighteen function codes, key mode 1 first.
  std::array<std::string, 2 * kButtonCount> Codes() const;
  // The caption a button with this code shows: the language's text, macro codes named from the
  // slot names the read flow took from the mouse (or the driver macro list), gun names. Never
  // talks to the mouse.
  std::string CaptionOf(std::string_view code) const;
  // What a macro assignment changes, with the captions its left-click guard looks at.
  MacroAssignmentTarget MacroAssignmentTargetOf();
  // Vendor and product codes this program may configure: built-in image 1's, or the reserved
  // pair of the settings.
  bool CodesAccepted(std::array<std::uint8_t, 2> codes) const;

  Settings settings;
  const StringTable* texts;
  // Folder of the macro library, reset files, driver-mode files and the state file.
  std::filesystem::path macro_folder;

  DataBuf data_buf{};
  WorkingCopies copies;
  // Vendor and product codes every mouse may carry (built-in image 1's), besides the reserved pair
  // of the settings.
  std::array<std::uint8_t, 2> expected_codes{};
  // The codes read from the connected mouse, for the read-only engineer fields.
  std::array<std::uint8_t, 2> codes_read{};

  Editors editors;
  // What the views bind to, built over `editors` and `copies`.
  std::unique_ptr<EditorModels> models;
  // Which page shows and which page button is marked; made by the session, which knows whether
  // a mouse is open, so the flows move it without a face.
  std::unique_ptr<PageNavigation> navigation;
  MacroSlots macro_slots;
  DriverMacroList driver_macros;
  // The gun key library, read at start from the macro folder.
  GunKeyLibrary gun_library;
  // The fire page and the hidden fire editor, on the working records and fire tables.
  FirePage fire_page{copies, editors.fire_colours};
  FireEditor fire_editor{copies};
  // The PC macro library of the storage mode, loaded by the face at start (Load: CheckPCMacro),
  // and the macro page's model on it. In driver-only mode every library change refreshes the
  // driver macro list by name.
  MacroLibrary macro_library;
  MacroEditor macro_editor;
  // The desktop pointer settings of the DPI page, when the face gave them a store (the session
  // owns the store and the desktops): read at start and after every read of the mouse, carried to
  // the desktops again after every write to the mouse's memory.
  std::unique_ptr<PointerSettingsEditor> pointer_settings;

  // The fire area copy holds the mouse's or a file's fire macros, so an apply writes it.
  bool fire_area_loaded = false;
  // Driver-only mode: the record sent with the driver state command and kept in the state file.
  DriverStateRecord driver_state;

  ConnectionState connection = ConnectionState::kSearching;
  // The last connect's read failed: the working copies do not hold the mouse's configuration
  // (a failed chunk reads as 0xFF, which the checks then "repair"), so an apply must not write
  // them back. A successful read, a reset or a profile load clears it.
  bool read_failed = false;
  bool startup_timer_running = false;
  bool presence_timer_running = false;
};

// Starts or stops one of the presence watch's timers: the state's flag and the face's timer.
void SetPresenceTimer(AppState& state, TimerUi& ui, PresenceTimer timer, bool running);

}  // namespace zelt
