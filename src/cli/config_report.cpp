/*
 * Builds the readable report behind `zeltctl show`, as plain text or as JSON, from one AppState. A
 * Report holds the state and a ConfigSettings view of it, naming button values in language 1. Text
 * reads each setting by its key through Get and Number and appends one labelled line per value to
 * out_. It also pulls a few values straight from the state and its editors. Json writes the
 * storage and connection fields and the codes read, then adds the named settings. Each public
 * function builds a fresh Report, so out_ always starts empty.
 */
#include "cli/config_report.h"

#include <charconv>
#include <vector>

#include "app/config_settings.h"
#include "app/editor_models.h"
#include "app/ui_resources.h"
#include "cli/settings_json.h"

namespace zelt::cli {
namespace {

// The storage and connection lines both forms begin with.
std::string StorageModeName(const AppState& state) {
  return state.driver_only() ? "driver" : "eeprom";
}

// Button values are named in language 1, whatever the current one is, as `set` takes them: the
// session's language 1. The session that made the state has read the built-in languages.
const Language& ButtonNames() {
  // Returned when no built-in resources exist; it is static so the returned reference stays valid
  // after the call.
  static const Language kNone;
  const auto resources = UiResources::BuiltIn();
  return resources ? resources->language(1) : kNone;
}

class Report {
 public:
  // settings_ is declared after state_, so it is built from a state_ that is already bound.
  explicit Report(AppState& state) : state_(state), settings_(state, ButtonNames()) {}

  std::string Text() {
    Line("storage_mode", StorageModeName(state_));
    Line("connection", ConnectionStateName(state_.connection));
    // Any key-mode value other than "gaming", including an empty one, is reported as mode 1.
    const bool gaming = Get("key-mode") == "gaming";
    Line("key_mode", std::string(gaming ? "2" : "1") + " (" + KeyModeName(gaming ? 2 : 1) + ")");
    Line("key_mode_kept_over_power_off", Get("key-mode-kept"));
    Line("key_mode_switch_by_middle_press", Get("switch.middle"));
    Line("key_mode_switch_by_dpi_press", Get("switch.dpi"));
    Line("key_mode_switch_by_gun_key", Get("switch.gun"));
    // Without an AIM button the setting has no value; the editor still shows one.
    Line("aim_dpi", state_.models->buttons.view().aim_label.text);
    // Keys are "button.office.N" for mode 1 and "button.gaming.N" for any other mode; mode 2,
    // button 3 reads "button.gaming.3".
    for (int mode = 1; mode <= kKeyModeCount; ++mode) {
      out_ += "buttons of key mode " + std::to_string(mode) + " (" + KeyModeName(mode) + "):\n";
      for (int button = 1; button <= static_cast<int>(kButtonCount); ++button) {
        const std::string code = Get(std::string("button.") + (mode == 1 ? "office." : "gaming.") +
                                     std::to_string(button));
        out_ += "  " + std::to_string(button) + "  " + code + "  " + state_.CaptionOf(code) + "\n";
      }
    }
    // Number gives 0 for a setting that is missing or not a number, so the count and current level
    // are then 0.
    const int count = Number("dpi.count");
    const int current = Number("dpi.current");
    out_ += "dpi levels: " + std::to_string(count) + ", current level " + std::to_string(current) +
            "\n";
    // Every level up to kDpiLevelCount is listed, even past the count. With count 4, level 5 is
    // marked "(off)". An empty value prints as "-".
    for (int level = 1; level <= kDpiLevelCount; ++level) {
      const std::string value = Get("dpi." + std::to_string(level));
      out_ += "  " + std::to_string(level) + "  " + (value.empty() ? "-" : value) + "  " +
              Get("dpi." + std::to_string(level) + ".colour") + (level <= count ? "" : "  (off)") +
              (level == current ? "  (current)" : "") + "\n";
    }
    const LightingEditor& lighting = state_.editors.lighting;
    out_ += "lighting:\n";
    Line("  kind", Get("lighting.kind"));
    Line("  led", Get("lighting.led"));
    // The editor's modes are zero-based and printed one-based: mode 0 shows as "1".
    Line("  flowing_mode", std::to_string(lighting.flowing_mode() + 1));
    Line("  two_colour_mode", std::to_string(lighting.two_colour_mode() + 1));
    Line("  step", Get("lighting.step"));
    Line("  led_count", Get("lighting.leds"));
    Line("  brightness", Get("lighting.brightness"));
    const std::string offered = Get("lighting.offered");
    // The list marker kEmptyListValue prints as a blank value.
    Line("  offered_flowing_modes", offered == kEmptyListValue ? "" : offered);
    Line("  led_switch_by_middle_and_dpi", Get("lighting.switch-led"));
    Line("  mode_switch_by_left_and_dpi", Get("lighting.switch-mode"));
    out_ += "fire key:\n";
    Line("  shots", Get("fire-key.count"));
    // The stored interval counts 8 ms steps, so a stored 5 is printed as 40.
    Line("  interval_ms", std::to_string(Number("fire-key.interval") * 8));
    out_ += "engineer:\n";
    Line("  vendor_code", Get("engineer.vendor"));
    Line("  product_code", Get("engineer.product"));
    Line("  codes_read",
         std::to_string(state_.codes_read[0]) + " " + std::to_string(state_.codes_read[1]));
    Line("  sensor_orientation", Get("engineer.orientation"));
    Line("  smoothing", Get("engineer.smoothing"));
    // Any trigger value other than "fn-left" is shown as the left key alone.
    Line("  fire_trigger", Get("engineer.trigger") == "fn-left" ? "Fn+Left Key" : "Left Key");
    std::string offsets;
    std::string colours;
    // Values are joined by single spaces with none before the first, e.g. "3 0 -2" for three
    // macros.
    for (int gun = 1; gun <= static_cast<int>(kFireMacroCount); ++gun) {
      offsets += (gun > 1 ? " " : "") + Get("engineer.y-offset." + std::to_string(gun));
      colours += (gun > 1 ? " " : "") + ColourHexText(state_.editors.fire_colours.colour(gun - 1));
    }
    Line("  fire_macro_y_offsets", offsets);
    Line("  fire_macro_colours", colours);
    return out_;
  }

  std::string Json() {
    OrderedJson report = OrderedJson::object();
    report["storage-mode"] = StorageModeName(state_);
    report["connection"] = ConnectionStateName(state_.connection);
    // These four fields come first in the object; the named settings are added after them.
    report["engineer.vendor-read"] = state_.codes_read[0];
    report["engineer.product-read"] = state_.codes_read[1];
    report.update(SettingsToJson(settings_, state_));
    return JsonText(report);
  }

 private:
  // A setting's value; the empty text for one without a value.
  std::string Get(const std::string& key) const { return settings_.Get(key).value_or(""); }
  // from_chars leaves value at 0 when no digits lead the text, and stops at the first non-digit,
  // so "12x" gives 12.
  int Number(const std::string& key) const {
    const std::string text = Get(key);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  std::string KeyModeName(int mode) const {
    // Mode 1 takes one string id and every other mode the second.
    return state_.texts->Text(mode == 1 ? "Str004" : "Str005");
  }
  // Every text line is "label: value", and the value may be empty.
  void Line(const std::string& label, const std::string& text) {
    out_ += label + ": " + text + "\n";
  }

  AppState& state_;
  const ConfigSettings settings_;
  std::string out_;
};

}  // namespace

// Each call builds its own Report, so repeated calls never share out_.
std::string ConfigReportText(AppState& state) { return Report(state).Text(); }

std::string ConfigReportJson(AppState& state) { return Report(state).Json(); }

}  // namespace zelt::cli
