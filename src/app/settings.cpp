/*
 * Builds Settings from an embedded built-in INI text and an optional user INI file, key by key
 * under the [org] section: a user value wins, a user number that does not parse falls back to the
 * built-in value, and then to a hard fallback. Most values are then forced into range or onto a
 * flag. LoadSettings reads the user file under a size cap and strips a UTF-8 byte order mark;
 * problems found are appended to notes as "name:line: text", and with notes null they are dropped.
 */
#include "app/settings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "util/embedded_resources.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

constexpr std::string_view kSection = "org";
// The file is read asking for one byte more than this, so an oversized file shows as longer than
// the limit.
constexpr std::size_t kMaxUserFileBytes = 1024 * 1024;

// These are exactly the keys ReadSettings reads; any other key under [org] in the user file is
// noted as unknown.
constexpr std::string_view kKnownKeys[] = {
    "Web_Enable", "Web",       "Web_X",     "Web_Y",         "Rev_Manu_ID", "Rev_Pro_ID",
    "Path",       "TR_Enable", "GD_Enable", "DPILED_Status", "Gun6_Num",    "Gun7_Num",
    "Num_Order",  "Ap_Mode",   "DPI_Count", "Special_Config"};

// Names match without regard to case, so web_x counts as Web_X.
bool IsKnownKey(std::string_view name) {
  return std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys),
                     [&](std::string_view known) { return EqualsIgnoringCase(known, name); });
}

// Finds keys in the user text first, then in the built-in text, and tells about what it passes
// over in the user text.
class SettingSources {
 public:
  SettingSources(const IniDocument& built_in, const IniDocument* user, std::string_view user_name,
                 std::vector<std::string>* notes)
      : built_in_(built_in), user_(user), user_name_(user_name), notes_(notes) {}

  // A user value that does not parse gives a note and the built-in value; a built-in value that
  // does not parse falls silently to `fallback`.
  int Number(std::string_view key, int fallback) const {
    if (user_ != nullptr) {
      if (const auto text = user_->Find(kSection, key)) {
        if (const auto value = ParseSettingNumber(*text)) return *value;
        Note(LineOf(key), std::string(key) + ": \"" + std::string(*text) +
                              "\" is not a whole number; the built-in value stays");
      }
    }
    if (const auto text = built_in_.Find(kSection, key)) {
      if (const auto value = ParseSettingNumber(*text)) return *value;
    }
    return fallback;
  }

  // No parsing here: a user key that is found wins whatever its text.
  std::optional<std::string> Text(std::string_view key) const {
    if (user_ != nullptr) {
      if (const auto text = user_->Find(kSection, key)) return std::string(*text);
    }
    if (const auto text = built_in_.Find(kSection, key)) return std::string(*text);
    return std::nullopt;
  }

  // Notes the user lines that define nothing this program reads.
  void NoteUnusedUserLines() const {
    if (user_ == nullptr || notes_ == nullptr) return;
    // Holds the known names already met, so a second definition in any case mix is noted.
    std::vector<std::string> seen;
    for (const IniDocument::Line& line : user_->Lines()) {
      if (line.kind == IniDocument::LineKind::kBare) {
        Note(line.number, "\"" + line.name + "\" is not a setting line; ignored");
      } else if (line.kind == IniDocument::LineKind::kKey) {
        if (!EqualsIgnoringCase(line.section, kSection)) {
          Note(line.number, line.name + " lies outside [org]; ignored");
        } else if (!IsKnownKey(line.name)) {
          Note(line.number, "unknown setting " + line.name + "; ignored");
        } else if (std::any_of(seen.begin(), seen.end(), [&](const std::string& name) {
                     return EqualsIgnoringCase(name, line.name);
                   })) {
          Note(line.number, line.name + " is defined again; the first definition counts");
        } else {
          seen.push_back(line.name);
        }
      }
    }
  }

 private:
  std::size_t LineOf(std::string_view key) const {
    for (const IniDocument::Line& line : user_->Lines()) {
      if (line.kind == IniDocument::LineKind::kKey && EqualsIgnoringCase(line.section, kSection) &&
          EqualsIgnoringCase(line.name, key)) {
        return line.number;
      }
    }
    return 0;
  }

  void Note(std::size_t line, const std::string& text) const {
    if (notes_ == nullptr) return;
    notes_->push_back(std::string(user_name_) + ":" + std::to_string(line) + ": " + text);
  }

  const IniDocument& built_in_;
  const IniDocument* user_;
  std::string_view user_name_;
  std::vector<std::string>* notes_;
};

}  // namespace

// An empty text when the resource is absent, which leaves the built-in document with no keys, so
// each setting takes its fallback.
std::string_view BuiltInSettingsText() {
  const auto bytes = FindEmbeddedResource("settings.ini");
  if (!bytes) return {};
  return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

// The sign is handled here and the rest parsed as an unsigned magnitude; for example "-2147483648"
// is accepted and "+2147483648" is refused.
std::optional<int> ParseSettingNumber(std::string_view text) {
  text = TrimIniSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto magnitude = ParseNumber(text);
  if (!magnitude) return std::nullopt;
  // Computed in 32 bits unsigned, where INT_MAX + 1 still fits, so a negative value may reach one
  // past INT_MAX.
  const auto limit = static_cast<std::uint32_t>(INT_MAX) + (negative ? 1u : 0u);
  if (*magnitude > limit) return std::nullopt;
  // Negated in 64 bits, so a magnitude of 2147483648 becomes INT_MIN without overflowing an int.
  if (negative) return static_cast<int>(-static_cast<std::int64_t>(*magnitude));
  return static_cast<int>(*magnitude);
}

Settings ReadSettings(const IniDocument& built_in, const IniDocument* user,
                      std::string_view user_name, std::vector<std::string>* notes) {
  const SettingSources sources(built_in, user, user_name, notes);
  // Runs first, so notes about unused lines come before notes about bad numbers.
  sources.NoteUnusedUserLines();
  const Settings defaults;
  Settings s;

  // Each flag is true only for exactly 1; a value of 2 gives false.
  s.web_enable = sources.Number("Web_Enable", 1) == 1;
  s.web = sources.Text("Web").value_or("");
  s.web_x = sources.Number("Web_X", defaults.web_x);
  s.web_y = sources.Number("Web_Y", defaults.web_y);
  // Clamped before narrowing to a byte: 300 becomes 255 and -5 becomes 0.
  s.rev_manu_id = static_cast<std::uint8_t>(std::clamp(sources.Number("Rev_Manu_ID", 0), 0, 255));
  s.rev_pro_id = static_cast<std::uint8_t>(std::clamp(sources.Number("Rev_Pro_ID", 0), 0, 255));
  s.path = sources.Text("Path").value_or("");
  s.tr_enable = sources.Number("TR_Enable", 0) == 1;
  s.gd_enable = sources.Number("GD_Enable", 0) == 1;
  s.dpiled_status = sources.Number("DPILED_Status", 1) == 1;
  s.gun6_num = std::clamp(sources.Number("Gun6_Num", defaults.gun6_num), 1, 2);
  s.gun7_num = std::clamp(sources.Number("Gun7_Num", defaults.gun7_num), 1, 3);
  s.num_order = std::clamp(sources.Number("Num_Order", defaults.num_order), 0, 1);
  // Comes after GD_Enable is read, so an Ap_Mode of 1 clears the gun display even when the file
  // enables it.
  SetApMode(s, sources.Number("Ap_Mode", defaults.ap_mode));
  // The DPI value table has twelve entries; a larger count would let the sliders reach past it.
  s.dpi_count = std::clamp(sources.Number("DPI_Count", defaults.dpi_count), 1, 12);
  // The constant is used only when neither text defines Special_Config.
  s.special_config = sources.Text("Special_Config").value_or(std::string(kSpecialConfigWhenAbsent));
  return s;
}

// Any value other than 1 means device mode: 0 and 2 both set it.
void SetApMode(Settings& settings, int ap_mode) {
  settings.ap_mode = ap_mode;
  settings.device_mode = ap_mode != 1;
  // Driver mode keeps the configuration in the filter driver; the gun display needs the fire
  // area of the mouse's memory, so it goes with the device-mode flag.
  if (!settings.device_mode) settings.gd_enable = false;
}

// For example, an XDG_CONFIG_HOME of /cfg gives /cfg/zelt507k/settings.ini; an empty or relative
// value falls to HOME, giving HOME/.config/zelt507k/settings.ini, and with neither set there is no
// path.
std::optional<std::filesystem::path> UserSettingsPath(const char* xdg_config_home,
                                                      const char* home) {
  const std::filesystem::path tail = std::filesystem::path("zelt507k") / "settings.ini";
  if (xdg_config_home != nullptr && *xdg_config_home != '\0') {
    const std::filesystem::path base(xdg_config_home);
    // Relative values are invalid for this variable and are ignored.
    if (base.is_absolute()) return base / tail;
  }
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".config" / tail;
  return std::nullopt;
}

std::optional<std::filesystem::path> UserSettingsPathFromEnvironment() {
  return UserSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

namespace {

// Parsed once: the built-in text never changes while the program runs.
const IniDocument& BuiltInSettings() {
  // A function-local static, so the first call parses it and later calls share it.
  static const IniDocument built_in = IniDocument::FromText(BuiltInSettingsText());
  return built_in;
}

}  // namespace

Settings ReadUserSettingsText(std::string_view text, std::string_view user_name,
                              std::vector<std::string>* notes) {
  // Strips the UTF-8 byte order mark, which would otherwise become part of the first line's name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const IniDocument user = IniDocument::FromText(text);
  return ReadSettings(BuiltInSettings(), &user, user_name, notes);
}

Settings LoadSettings(const std::optional<std::filesystem::path>& user_file,
                      std::vector<std::string>* notes) {
  // A missing file is the usual case and leaves no note; read failures and oversized files do.
  if (!user_file || InspectPath(*user_file) == PathKind::kMissing) {
    return ReadSettings(BuiltInSettings());
  }
  const std::string name = user_file->string();
  const auto bytes = ReadFileBytes(*user_file, kMaxUserFileBytes + 1);
  if (!bytes) {
    if (notes != nullptr) {
      notes->push_back(name + ": not read (" + bytes.error().Text() + "); built-in settings used");
    }
    return ReadSettings(BuiltInSettings());
  }
  if (bytes->size() > kMaxUserFileBytes) {
    if (notes != nullptr) notes->push_back(name + ": larger than 1 MiB; built-in settings used");
    return ReadSettings(BuiltInSettings());
  }
  // The file's path becomes the name that each note begins with.
  return ReadUserSettingsText(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name, notes);
}

}  // namespace zelt
