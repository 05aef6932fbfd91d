/*
 * Builds the state the window and the flows share. The constructor loads built-in image 1 into the
 * data buffer and takes that image's vendor and product codes as the expected pair. It then wires
 * the fire page, the macro library's change hook and the editor models back into this object
 * through lambdas that capture `this`. Captions come from a code by handing the caption layer a
 * view of the slot names and driver macro list held here. The free helpers pick the storage mode
 * and macro folder from the settings and switch the presence timers.
 */
#include "app/app_state.h"

#include "app/editor_models.h"
#include "app/page_navigation.h"
#include "config/builtin_images.h"
#include "config/key_tables.h"
#include "keys/function_captions.h"
#include "util/file_io.h"
#include "util/user_folders.h"

namespace zelt {
namespace {

// Macro names as the flows last learnt them: the mouse's slot names the read flow took from the
// mouse (or the macro an assignment put into the slot since), or the driver macro list.
class KnownMacroNames final : public MacroNameSource {
 public:
  // Holds only a reference to the state, so it must not outlive it; CaptionOf builds one on the
  // stack for each call.
  explicit KnownMacroNames(const AppState& state) : state_(state) {}

  std::string MouseSlotName(int slot) const override {
    return state_.macro_slots.ButtonCaptionName(slot);
  }

  std::optional<std::string> DriverMacroName(std::size_t index) const override {
    auto names = state_.driver_macros.Names();
    // An index past the driver list gives no name instead of an element.
    if (index >= names.size()) return std::nullopt;
    return names[index];
  }

 private:
  const AppState& state_;
};

}  // namespace

StorageMode StorageModeOf(const Settings& settings) {
  // Only Ap_Mode 1 selects driver-only mode; every other value, including ones outside 0..2, falls
  // to the mouse's memory.
  return settings.ap_mode == 1 ? StorageMode::kDriverOnly : StorageMode::kEeprom;
}

std::filesystem::path MacroFolderOf(const Settings& settings) {
  // A set Path is returned as given and is not created here; PrepareMacroFolder is the step that
  // makes it.
  if (!settings.path.empty()) return settings.path;
  const auto data = UserDataFolder();
  if (!data) {
    std::error_code ignored;  // an empty path is the current folder all the same
    return std::filesystem::current_path(ignored);
  }
  std::error_code ignored;  // a folder that cannot be made shows up when a file is written there
  std::filesystem::create_directories(*data, ignored);
  return *data;
}

Status PrepareMacroFolder(const std::filesystem::path& folder) {
  // An inspection error is passed on unchanged. A folder needs nothing, only a missing path is
  // created, and any other kind, such as a plain file, is refused.
  const auto kind = InspectPath(folder);
  if (!kind) return kind.error();
  if (*kind == PathKind::kDirectory) return Ok();
  if (*kind != PathKind::kMissing) {
    return Error{"macro folder " + folder.string(), "it is there, but it is not a folder"};
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Error{"create macro folder " + folder.string(), error.message()};
  return Ok();
}

const char* ConnectionStateName(ConnectionState state) {
  switch (state) {
    case ConnectionState::kSearching:
      return "searching";
    case ConnectionState::kConnected:
      return "connected";
    case ConnectionState::kRefused:
      return "refused";
    case ConnectionState::kNoDevice:
      return "no device";
    case ConnectionState::kReadFailed:
      return "read failed";
  }
  // Reached only for a value outside the enumerators, since each enumerator returns above.
  return "";
}

AppState::AppState(Settings settings_in, const StringTable& texts_in,
                   std::filesystem::path macro_folder_in)
    : settings(std::move(settings_in)),
      texts(&texts_in),
      macro_folder(std::move(macro_folder_in)),
      data_buf(BuiltinImage(1)),
      macro_library(driver_only() ? MacroRecordFormat::kDriver : MacroRecordFormat::kEeprom,
                    macro_folder),
      macro_editor(macro_library,
                   [](std::uint8_t usage) { return std::string(UsageToName(usage)); }) {
  // The first two bytes of image 1's codes region are the vendor and product pair that
  // CodesAccepted compares with.
  const auto codes = RegionOf(BuiltinImage(1), regions::kCodes);
  expected_codes = {codes[0], codes[1]};
  // The callback goes through `models`, which is assigned further down, so it relies on the fire
  // page not storing an offset before construction ends.
  fire_page.SetOffsetStoredCallback(
      [this](int macro, int offset) { models->engineer.TakeYOffset(macro, offset); });
  // Only driver-only mode mirrors library changes into the driver macro list; in mouse-memory mode
  // no hook is set.
  if (driver_only()) {
    macro_library.SetChangedHook([this] { driver_macros.RefreshDriverWriteMacro(macro_library); });
  }
  models = std::make_unique<EditorModels>(
      EditorModelParts{.editors = editors,
                       .profile = copies.profile,
                       .texts = *texts,
                       .settings = settings,
                       .codes_read = codes_read,
                       .caption = [this](std::string_view code) { return CaptionOf(code); },
                       .gun_codes = [this] { return gun_library.CaptionCodes(); },
                       .macro_names = [this] { return macro_library.names(); }});
}

AppState::~AppState() = default;

std::array<std::string, 2 * kButtonCount> AppState::Codes() const {
  std::array<std::string, 2 * kButtonCount> codes;
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= static_cast<int>(kButtonCount); ++button) {
      // Flat index is (mode - 1) * kButtonCount + button - 1; with nine buttons, key mode 2's
      // button 3 lands at 11.
      codes[static_cast<std::size_t>((mode - 1) * static_cast<int>(kButtonCount) + button - 1)] =
          editors.buttons.code(mode, button);
    }
  }
  return codes;
}

MacroAssignmentTarget AppState::MacroAssignmentTargetOf() {
  return {editors.buttons,
          copies,
          macro_slots,
          driver_macros,
          [this](std::string_view code) { return CaptionOf(code); },
          *texts};
}

bool AppState::CodesAccepted(std::array<std::uint8_t, 2> codes) const {
  // Either the built-in pair or the settings' reserved pair is accepted, compared in vendor,
  // product order.
  return codes == expected_codes ||
         (codes[0] == settings.rev_manu_id && codes[1] == settings.rev_pro_id);
}

std::string AppState::CaptionOf(std::string_view code) const {
  // The name source and gun codes are taken afresh on every call, so a caption follows the slot
  // names, driver list and gun library as they are now.
  KnownMacroNames names(*this);
  CaptionContext context;
  context.driver_only = driver_only();
  context.macro_names = &names;
  context.fire_macro_codes = gun_library.CaptionCodes();
  return CodeToName(code, *texts, context);
}

void SetPresenceTimer(AppState& state, TimerUi& ui, PresenceTimer timer, bool running) {
  (timer == PresenceTimer::kStartup ? state.startup_timer_running : state.presence_timer_running) =
      running;
  ui.SetTimerRunning(timer, running);
}

}  // namespace zelt
