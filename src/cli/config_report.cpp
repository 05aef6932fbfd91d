#include "cli/config_report.h"

#include <cstdio>
#include <vector>

#include "app/config_settings.h"
#include "app/engineer_page_texts.h"
#include "cli/settings_json.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

constexpr int kOrientationFirstText = 65;  // engineer page texts "0°" .. "XY Swap XY NoReverse"

// One labelled value of the report.
struct Field {
  std::string key;
  std::string text;
};

std::string OnOff(bool value) { return value ? "on" : "off"; }

std::string DpiText(const AppState& state, std::uint8_t index) {
  if (index > 11) return "";
  return state.texts->Text("Str" + std::to_string(300 + index));
}

struct Button {
  int number;
  std::string code;
  std::string caption;
};

struct Level {
  int number;
  std::uint8_t value_index;
  std::string value;
  std::string colour;
  bool enabled;
};

// Everything the report shows, gathered once for both forms.
struct Report {
  std::vector<Field> general;
  std::vector<Button> buttons[kKeyModeCount];
  std::vector<Level> levels;
  std::vector<Field> lighting;
  std::vector<Field> fire_key;
  std::vector<Field> engineer;
};

Report Gather(const AppState& state, const CaptionOfCode& caption) {
  Report report;
  const ButtonEditor& buttons = state.editors.buttons;
  const std::string mode_name = state.texts->Text(buttons.key_mode() == 1 ? "Str004" : "Str005");
  report.general = {
      {"storage_mode", state.driver_only() ? "driver" : "eeprom"},
      {"connection", ConnectionStateName(state.connection)},
      {"key_mode", std::to_string(buttons.key_mode()) + " (" + mode_name + ")"},
      {"key_mode_kept_over_power_off", OnOff(buttons.key_mode_kept())},
      {"key_mode_switch_by_middle_press", OnOff(buttons.switch_methods() & 1)},
      {"key_mode_switch_by_dpi_press", OnOff(buttons.switch_methods() & 2)},
      {"key_mode_switch_by_gun_key", OnOff(buttons.switch_methods() & 4)},
      {"aim_dpi", DpiText(state, buttons.aim_dpi_index())},
  };
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= static_cast<int>(kButtonCount); ++button) {
      const std::string& code = buttons.code(mode, button);
      report.buttons[mode - 1].push_back({button, code, caption(code)});
    }
  }
  const DpiLevelsEditor& dpi = state.editors.dpi;
  for (int level = 0; level < kDpiLevelCount; ++level) {
    const std::uint8_t index = dpi.value_index(level);
    report.levels.push_back({level + 1, index, DpiText(state, index),
                             ColourHexText(dpi.colour(level)), level < dpi.count()});
  }
  const LightingEditor& lighting = state.editors.lighting;
  std::string offered;
  for (int mode = 0; mode < kLightingModeCount; ++mode) {
    if (!lighting.mode_offered(mode)) continue;
    if (!offered.empty()) offered += ",";
    offered += std::to_string(mode + 1);
  }
  report.lighting = {
      {"kind", std::string(LightingFamilyName(lighting.kind()))},
      {"led", OnOff(lighting.led_on())},
      {"flowing_mode", std::to_string(lighting.flowing_mode() + 1)},
      {"two_colour_mode", std::to_string(lighting.two_colour_mode() + 1)},
      {"step", std::to_string(lighting.step())},
      {"led_count", std::to_string(lighting.led_count())},
      {"brightness", lighting.full_brightness() ? "full" : "half"},
      {"offered_flowing_modes", offered},
      {"led_switch_by_middle_and_dpi", OnOff(lighting.mid_dpi_switch())},
      {"mode_switch_by_left_and_dpi", OnOff(lighting.left_dpi_switch())},
  };
  const FireKeyEditor& fire = state.editors.fire_key;
  const int shots = fire.count_entry() + 1;
  report.fire_key = {
      {"shots", fire.continuous() ? "continuous" : std::to_string(shots)},
      {"interval_ms", std::to_string(fire.interval() * 8)},
  };
  const EngineerEditor& engineer = state.editors.engineer;
  const std::string orientation(EngineerText(kOrientationFirstText + engineer.orientation_entry(),
                                             EngineerTextColumn::kEnglish));
  std::string offsets;
  for (int gun = 0; gun < static_cast<int>(kFireMacroCount); ++gun) {
    offsets += (gun ? " " : "") + std::to_string(engineer.y_offset(gun));
  }
  std::string colours;
  for (int gun = 0; gun < static_cast<int>(kFireMacroCount); ++gun) {
    const std::string hex = ColourHexText(state.editors.fire_colours.colour(gun));
    colours += (gun ? " " : "") + hex;
  }
  report.engineer = {
      {"vendor_code", std::to_string(engineer.vendor_code())},
      {"product_code", std::to_string(engineer.product_code())},
      {"codes_read",
       std::to_string(state.codes_read[0]) + " " + std::to_string(state.codes_read[1])},
      {"sensor_orientation", orientation},
      {"smoothing", OnOff(engineer.smoothing())},
      {"fire_trigger", engineer.fire_needs_fn() ? "Fn+Left Key" : "Left Key"},
      {"fire_macro_y_offsets", offsets},
      {"fire_macro_colours", colours},
  };
  return report;
}

void AppendFields(std::string& out, const std::vector<Field>& fields, const char* indent) {
  for (const auto& field : fields) {
    out += indent + field.key + ": " + field.text + "\n";
  }
}

}  // namespace

std::string ConfigReportText(const AppState& state, const CaptionOfCode& caption) {
  const Report report = Gather(state, caption);
  std::string out;
  AppendFields(out, report.general, "");
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    out += "buttons of key mode " + std::to_string(mode) + " (" +
           state.texts->Text(mode == 1 ? "Str004" : "Str005") + "):\n";
    for (const auto& button : report.buttons[mode - 1]) {
      out +=
          "  " + std::to_string(button.number) + "  " + button.code + "  " + button.caption + "\n";
    }
  }
  out += "dpi levels: " + std::to_string(state.editors.dpi.count()) + ", current level " +
         std::to_string(state.editors.dpi.current_level() + 1) + "\n";
  for (const auto& level : report.levels) {
    out += "  " + std::to_string(level.number) + "  " + (level.value.empty() ? "-" : level.value) +
           "  " + level.colour + (level.enabled ? "" : "  (off)") +
           (level.number == state.editors.dpi.current_level() + 1 ? "  (current)" : "") + "\n";
  }
  out += "lighting:\n";
  AppendFields(out, report.lighting, "  ");
  out += "fire key:\n";
  AppendFields(out, report.fire_key, "  ");
  out += "engineer:\n";
  AppendFields(out, report.engineer, "  ");
  return out;
}

std::string ConfigReportJson(AppState& state) {
  const ConfigSettings settings(state);
  OrderedJson report = OrderedJson::object();
  report["storage-mode"] = state.driver_only() ? "driver" : "eeprom";
  report["connection"] = ConnectionStateName(state.connection);
  report["engineer.vendor-read"] = state.codes_read[0];
  report["engineer.product-read"] = state.codes_read[1];
  report.update(SettingsToJson(settings, state));
  return JsonText(report);
}

}  // namespace zelt::cli
