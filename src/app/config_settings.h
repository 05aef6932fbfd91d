#pragma once
// The configuration as named settings ("dpi.3", "button.office.4", "lighting.kind"), each read
// from the editors and set through the editor models' own actions, with their guards and
// messages: the one place where the command line's set, export and import meet the editors.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/result.h"

namespace zelt {

struct AppState;
class Language;

// The JSON type a setting's value takes in a settings file.
enum class SettingJsonType { kNumber, kString, kNumberOrString, kNumberList };

// The value of a number list setting that lists nothing (an empty JSON list); an empty value is
// refused, so a forgotten value is not taken for an empty list.
inline constexpr std::string_view kEmptyListValue = "none";

struct SettingInfo {
  std::string key;
  std::string values;  // what it takes, for help and messages: "2..7", "on|off"
  SettingJsonType json_type = SettingJsonType::kString;
  // The setting may have no value (a DPI level never given one, the mode of a LED kind without
  // modes); it then reads as nothing.
  bool may_be_empty = false;
  // Written in driver-only mode too. The driver's apply writes the key mode, the buttons, the DPI
  // count, values and current level, smoothing, the lighting state and switches and the fire
  // key; a change to any other setting is refused there rather than lost.
  bool driver_kept = true;
};

enum class SettingFailure {
  kBadKey,    // no such setting
  kBadValue,  // the value is not one the setting takes
  kRefused,   // the editor's rule refused it (the message the window would show)
};

struct SettingError {
  SettingFailure failure;
  std::string message;
  std::string key;        // the setting it concerns
  std::string string_id;  // a refusal's language string ("Str108"); empty when it has none
};

// A setting taken, or why not.
using SettingResult = Result<void, SettingError>;

class ConfigSettings {
 public:
  // `state` must hold its editor models and outlive this, as must `names`: the language whose
  // menu captions name button functions in values (language 1, whatever the current one is).
  ConfigSettings(AppState& state, const Language& names);

  // Every setting, in the order SetAll applies them.
  const std::vector<SettingInfo>& settings() const { return infos_; }
  const SettingInfo* Find(std::string_view key) const;

  // The setting's value as Set takes it; nothing when it has none.
  std::optional<std::string> Get(std::string_view key) const;

  // Each (key, value) through the models, in the order of settings() rather than as given (so a
  // count is set before the current level, a LED kind before its mode, and buttons given the
  // left click before the others lose theirs). A value equal to the present one does nothing.
  // Stops at the first error; the editors may then hold part of the settings, so the caller
  // writes nothing.
  SettingResult SetAll(const std::vector<std::pair<std::string, std::string>>& pairs);

 private:
  struct Entry {
    SettingInfo info;
    std::function<std::optional<std::string>()> get;
    std::function<SettingResult(const std::string& value)> set;
  };
  void Add(SettingInfo info, std::function<std::optional<std::string>()> get,
           std::function<SettingResult(const std::string&)> set);
  void AddGeneral();
  void AddButtons();
  void AddDpi();
  void AddLighting();
  void AddFireKey();
  void AddEngineer();
  SettingResult Set(const Entry& entry, const std::string& value);
  SettingError BadValue(const SettingInfo& info, const std::string& value) const;
  struct ButtonValue {
    std::string code;
    std::string caption;     // in the current language
    std::optional<int> tag;  // the menu entry's Tag when the value named one
  };
  // What a button value names: six hex digits, or a menu entry's caption in `names_`.
  std::optional<ButtonValue> ResolveButton(const std::string& value) const;

  AppState& state_;
  const Language& names_;
  // SetAll was given both long-press switches of the key mode (middle and DPI button).
  bool switches_as_given_ = false;
  std::vector<Entry> entries_;
  std::vector<SettingInfo> infos_;
};

}  // namespace zelt
