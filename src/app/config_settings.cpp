/*
 * Presents the editable configuration as named text settings for the command line and settings
 * files. Each entry pairs a key and a help text of accepted values with a getter and a setter.
 * Setters parse the text and then drive the same editor models the window's controls use, so those
 * controls' guards and side effects apply. Set skips a value equal to the present one and refuses,
 * in driver-only mode, keys that mode does not keep. SetAll checks every key first, then sets the
 * buttons that give the left click before everything else.
 */
#include "app/config_settings.h"

#include <algorithm>
#include <charconv>

#include "app/app_state.h"
#include "app/editor_models.h"
#include "app/engineer_page_texts.h"
#include "app/language.h"
#include "config/dpi_values.h"
#include "config/function_code.h"
#include "keys/function_captions.h"
#include "keys/left_click_guard.h"
#include "util/hex.h"

namespace zelt {
namespace {

constexpr const char* kOnOff = "on|off";

// The whole text must be one decimal integer: empty text, a lone sign, trailing characters or an
// int overflow give nothing, as does a value outside min..max. For example "12x" stops at 'x' and
// is refused, and "+5" is refused because from_chars takes no plus sign.
std::optional<int> ParseInt(const std::string& text, int min, int max) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

// Exact, case-sensitive match against either word; anything else is no choice.
std::optional<bool> ParseChoice(const std::string& text, std::string_view yes,
                                std::string_view no) {
  if (text == yes) return true;
  if (text == no) return false;
  return std::nullopt;
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

// A DPI value index past the table, which no control offers but a mouse may hold, is named
// "index N".
constexpr std::string_view kIndexPrefix = "index ";

// Indices inside the table use the language's text; any other index becomes "index " followed by
// its decimal number.
std::string DpiValueName(const StringTable& texts, int index) {
  if (index < kDpiValueCount) return DpiValueText(texts, index);
  return std::string(kIndexPrefix) + std::to_string(index);
}

// The index a value names: a text of the table, or "index N" with N past the table up to `last`.
std::optional<int> DpiValueIndexOfName(const StringTable& texts, const std::string& value,
                                       int last) {
  // Table texts are tried first. Otherwise only the exact prefix "index " followed by a number
  // from kDpiValueCount to `last` is taken, so an index inside the table must be given by its
  // text.
  const int index = DpiValueIndexOfText(texts, value, kDpiValueCount);
  if (index >= 0) return index;
  if (value.rfind(kIndexPrefix, 0) != 0) return std::nullopt;
  return ParseInt(value.substr(kIndexPrefix.size()), kDpiValueCount, last);
}

// The values a DPI value setting takes, for help and messages.
std::string DpiValueNames(const StringTable& texts, int last, std::string_view more) {
  // The table texts are joined with "|", then the range of raw indices and the caller's extra note
  // are added in parentheses.
  std::string names;
  for (int index = 0; index < kDpiValueCount; ++index) {
    names += (index ? "|" : "") + DpiValueText(texts, index);
  }
  return names + " (index " + std::to_string(kDpiValueCount) + ".." + std::to_string(last) +
         ": a value past the table" + std::string(more) + ")";
}

std::optional<RgbColour> ParseColour(const std::string& text) {
  // Exactly six characters are required before decoding, and a text CodeTextToBytes cannot decode
  // gives no colour; "FF8000" gives red 255, green 128, blue 0.
  if (text.size() != 6) return std::nullopt;
  // A colour reads like a function code: three bytes of two hex digits.
  const auto bytes = CodeTextToBytes(text);
  if (!bytes) return std::nullopt;
  return RgbColour{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
}

// The order lighting.kind's setter tries names in.
constexpr LightingFamily kKinds[] = {LightingFamily::kFlowing, LightingFamily::kTwoColour,
                                     LightingFamily::kSynchronous, LightingFamily::kBreathing};

// Settings whose bytes the driver-only apply leaves as they were read (by key or key prefix).
constexpr std::string_view kNotKeptByTheDriver[] = {
    "key-mode-kept",    "switch.",           "lighting.kind",
    "lighting.offered", "lighting.leds",     "lighting.brightness",
    "engineer.vendor",  "engineer.product",  "engineer.orientation",
    "engineer.trigger", "engineer.y-offset."};

bool KeptByTheDriver(std::string_view key) {
  // Any key longer than the suffix that ends in ".colour" (every dpi.N.colour) is not kept.
  // Otherwise a key is kept unless it starts with a full listed prefix, so "lighting.led" is kept
  // while "lighting.leds" is not.
  if (key.size() > 7 && key.substr(key.size() - 7) == ".colour") return false;
  for (const std::string_view prefix : kNotKeptByTheDriver) {
    if (key.substr(0, prefix.size()) == prefix) return false;
  }
  return true;
}

SettingResult Refused(const std::optional<UserMessage>& message) {
  // No message means the model took the change, which counts as success. A message becomes a
  // refusal carrying its text and string id, with an empty key that SetAll fills in.
  if (!message) return {};
  return SettingError{SettingFailure::kRefused, message->text, "", message->string_id};
}

}  // namespace

ConfigSettings::ConfigSettings(AppState& state, const Language& names)
    : state_(state), names_(names) {
  // Each group reads state_.models, so the models must exist before this object is made. The order
  // of the calls fixes the order of entries_, of infos_ and of SetAll's passes.
  AddGeneral();
  AddButtons();
  AddDpi();
  AddLighting();
  AddFireKey();
  AddEngineer();
  // infos_ is copied once, after every group is added; an entry added later would be missing from
  // it and so unseen by Find.
  for (const Entry& entry : entries_) infos_.push_back(entry.info);
}

void ConfigSettings::Add(SettingInfo info, std::function<std::optional<std::string>()> get,
                         std::function<SettingResult(const std::string&)> set) {
  // driver_kept is worked out from the key here, overriding whatever the caller put into info.
  info.driver_kept = KeptByTheDriver(info.key);
  entries_.push_back({std::move(info), std::move(get), std::move(set)});
}

SettingError ConfigSettings::BadValue(const SettingInfo& info, const std::string& value) const {
  // Gives, for example, `dpi.count takes 2..7, not "9"`, with the key filled in.
  return {SettingFailure::kBadValue, info.key + " takes " + info.values + ", not \"" + value + "\"",
          info.key, ""};
}

const SettingInfo* ConfigSettings::Find(std::string_view key) const {
  for (const SettingInfo& info : infos_) {
    if (info.key == key) return &info;
  }
  return nullptr;
}

std::optional<std::string> ConfigSettings::Get(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (entry.info.key == key) return entry.get();
  }
  return std::nullopt;
}

SettingResult ConfigSettings::Set(const Entry& entry, const std::string& value) {
  // A setting without a value reads as the empty text, as a settings file's null passes it.
  if (entry.get().value_or("") == value) return {};
  // The equal-value check comes first, so giving a setting's present value still succeeds even in
  // driver-only mode when the key is not kept.
  if (!entry.info.driver_kept && state_.driver_only()) {
    return SettingError{SettingFailure::kBadValue,
                        entry.info.key + " is not kept in driver-only mode", entry.info.key, ""};
  }
  return entry.set(value);
}

SettingResult ConfigSettings::SetAll(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
  for (const auto& [key, value] : pairs) {
    // Every key is checked before anything is set, so an unknown key changes nothing. A bad value
    // found later stops at that pair, with the pairs before it already applied.
    if (!Find(key)) {
      return SettingError{SettingFailure::kBadKey, "unknown setting " + key, key, ""};
    }
  }
  // Both long-press switches given: each takes its value, as the engineer page's check boxes
  // set them, so a mouse holding both keeps both.
  const auto given = [&pairs](std::string_view key) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [key](const auto& pair) { return pair.first == key; });
  };
  // A member rather than a parameter because the switch setters read it; it keeps this value after
  // SetAll returns. switch.gun plays no part in it.
  switches_as_given_ = given("switch.middle") && given("switch.dpi");
  // Buttons that receive the left click come first, so the guard sees the left clicks the
  // settings give before it looks at the ones they take away.
  const std::string left = state_.texts->Text(kLeftClickStringId);
  // A button setting gives the left click when its value resolves to a caption equal to the
  // state's language's left-click text.
  const auto gives_left_click = [&](const std::string& key, const std::string& value) {
    if (key.rfind("button.", 0) != 0) return false;
    const auto resolved = ResolveButton(value);
    return resolved && resolved->caption == left;
  };
  // Pass one sets only the button entries that give the left click; pass two sets every other
  // button entry and all non-button entries. Given office.2 taking the left click and office.1
  // giving up its own, office.2 is set first.
  for (const bool left_pass : {true, false}) {
    // Pairs are applied in registration order, not in the order given. A key given twice is
    // applied twice in its given order, so the last value wins.
    for (const Entry& entry : entries_) {
      for (const auto& [key, value] : pairs) {
        if (key != entry.info.key) continue;
        if (entry.info.key.rfind("button.", 0) == 0 && gives_left_click(key, value) != left_pass) {
          continue;
        }
        if (entry.info.key.rfind("button.", 0) != 0 && left_pass) continue;
        if (auto set = Set(entry, value); !set) {
          SettingError error = set.error();
          // The reported key is the pair's, since a refusal from Refused carries none.
          error.key = key;
          return error;
        }
      }
    }
  }
  return {};
}

void ConfigSettings::AddGeneral() {
  // The lambdas keep references to these models and editors, so they stay valid only as long as
  // state_ does.
  ButtonModel& buttons = state_.models->buttons;
  const ButtonEditor& editor = state_.editors.buttons;
  Add(
      {"key-mode", "office|gaming"},
      [&editor] { return std::string(editor.key_mode() == 1 ? "office" : "gaming"); },
      [this, &buttons](const std::string& value) -> SettingResult {
        // "gaming" gives true and key mode 2; "office" gives false and key mode 1.
        const auto gaming = ParseChoice(value, "gaming", "office");
        if (!gaming) return BadValue(*Find("key-mode"), value);
        buttons.SetKeyMode(*gaming ? 2 : 1);
        return {};
      });
  Add(
      {"key-mode-kept", kOnOff}, [&editor] { return OnOff(editor.key_mode_kept()); },
      [this, &buttons](const std::string& value) -> SettingResult {
        const auto kept = ParseChoice(value, "on", "off");
        if (!kept) return BadValue(*Find("key-mode-kept"), value);
        buttons.SetKeyModeKept(*kept);
        return {};
      });
  const char* switches[kKeyModeSwitchOptions] = {"switch.middle", "switch.dpi", "switch.gun"};
  for (int option = 1; option <= kKeyModeSwitchOptions; ++option) {
    const std::string key = switches[option - 1];
    Add(
        {key, kOnOff}, [&editor, option] { return OnOff(editor.switch_method(option)); },
        [this, &buttons, key, option](const std::string& value) -> SettingResult {
          const auto on = ParseChoice(value, "on", "off");
          if (!on) return BadValue(*Find(key), value);
          // When both switches are given, each is set directly. switch.gun given alone, or with
          // only one of the other two, always goes through the toggling click.
          if (switches_as_given_) {
            buttons.SetSwitchMethod(option, *on);
          } else {
            // The value differs from the present one, so one click toggles it.
            buttons.ComboKeyClick(option);
          }
          return {};
        });
  }
}

std::optional<ConfigSettings::ButtonValue> ConfigSettings::ResolveButton(
    const std::string& value) const {
  // Text that decodes as a code is rewritten from its bytes, so the code compared and assigned is
  // the form CodeBytesToText gives.
  if (const auto bytes = CodeTextToBytes(value)) {
    const std::string code = CodeBytesToText(*bytes);
    return ButtonValue{code, state_.CaptionOf(code), std::nullopt};
  }
  // Menu entries are matched in names_'s language, while the caption comes from the state's
  // language. The code of a tagged entry is built with the present AIM DPI index.
  for (const FixedFunction& entry : FixedFunctions()) {
    if (names_.Text(entry.string_id) != value) continue;
    return ButtonValue{MenuTagToCode(entry.tag, state_.editors.buttons.aim_dpi_index()),
                       state_.texts->Text(entry.string_id), entry.tag};
  }
  return std::nullopt;
}

void ConfigSettings::AddButtons() {
  // Help text listing every menu entry name in quotes.
  std::string values = "six hex digits or a menu entry:";
  for (const FixedFunction& entry : FixedFunctions()) {
    values += " \"" + names_.Text(entry.string_id) + "\"";
  }
  ButtonModel& buttons = state_.models->buttons;
  const ButtonEditor& editor = state_.editors.buttons;
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= static_cast<int>(kButtonCount); ++button) {
      const std::string key =
          std::string("button.") + (mode == 1 ? "office." : "gaming.") + std::to_string(button);
      Add(
          {key, values}, [&editor, mode, button] { return editor.code(mode, button); },
          [this, &buttons, &editor, key, mode, button](const std::string& value) -> SettingResult {
            const auto resolved = ResolveButton(value);
            if (!resolved) return BadValue(*Find(key), value);
            if (resolved->code == editor.code(mode, button)) return {};
            // The engineer page's button of that key mode, whichever page the mouse starts in.
            buttons.SelectButton(ButtonView::kEngineerPage, mode * 100 + button);
            // Menu entries go through the click handler of their tag; codes go through the guarded
            // assignment. A message from either becomes a refusal.
            if (resolved->tag) return Refused(buttons.KeyStatusOnClick(*resolved->tag));
            return Refused(buttons.AssignGuarded(resolved->caption, resolved->code));
          });
    }
  }
  // Captured by value when the settings are built, so a later change to the settings' DPI count is
  // not seen by the AIM setter.
  const int dpi_count = state_.settings.dpi_count;
  // Without an AIM button no AIM value is kept anywhere: the setting has none.
  Add(
      {"aim", DpiValueNames(*state_.texts, 0xFF, ""), SettingJsonType::kString,
       /*may_be_empty=*/true},
      [this, &buttons, &editor]() -> std::optional<std::string> {
        if (!buttons.HasAimButton()) return std::nullopt;
        return DpiValueName(*state_.texts, editor.aim_dpi_index());
      },
      [this, &buttons, dpi_count](const std::string& value) -> SettingResult {
        const auto index = DpiValueIndexOfName(*state_.texts, value, 0xFF);
        if (!index) return BadValue(*Find("aim"), value);
        // Three routes by index: below kAimComboEntries through the combo box, below the DPI count
        // through the slider at that level's position, and otherwise taken as a raw index.
        if (*index < ButtonModel::kAimComboEntries) {
          return Refused(buttons.cb_AIMKeyValueChange(*index));
        }
        if (*index < dpi_count) {
          return Refused(buttons.slider_AIMKeyRelease(DpiSliderX(*index, dpi_count)));
        }
        return Refused(buttons.TakeAimIndex(*index));
      });
}

void ConfigSettings::AddDpi() {
  DpiLevelsModel& dpi = state_.models->dpi;
  const DpiLevelsEditor& editor = state_.editors.dpi;
  Add(
      {"dpi.count", "2..7", SettingJsonType::kNumber},
      [&editor] { return std::to_string(editor.count()); },
      [this, &dpi](const std::string& value) -> SettingResult {
        // The range comes from kMinDpiLevels and kDpiLevelCount, while the help text says 2..7.
        const auto count = ParseInt(value, kMinDpiLevels, kDpiLevelCount);
        if (!count) return BadValue(*Find("dpi.count"), value);
        dpi.SetCount(*count);
        return {};
      });
  Add(
      {"dpi.current", "1..dpi.count", SettingJsonType::kNumber},
      [&editor] { return std::to_string(editor.current_level() + 1); },
      [&dpi, &editor](const std::string& value) -> SettingResult {
        // The upper bound is the count at call time. dpi.count is registered before dpi.current,
        // so within one SetAll a new count is applied first.
        const auto level = ParseInt(value, 1, editor.count());
        if (!level) {
          return SettingError{SettingFailure::kBadValue,
                              "dpi.current takes 1.." + std::to_string(editor.count()) +
                                  " (the level count), not \"" + value + "\"",
                              "dpi.current", ""};
        }
        // The setting counts levels from 1, the model from 0.
        dpi.cb_CurrentCPIChange(*level - 1);
        return {};
      });
  // Raw indices stop one below kNoDpiValue, which marks a level with no value.
  const std::string values = DpiValueNames(*state_.texts, kNoDpiValue - 1, "; empty: none");
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    const std::string key = "dpi." + std::to_string(level);
    Add(
        {key, values, SettingJsonType::kString, /*may_be_empty=*/true},
        [this, &editor, level]() -> std::optional<std::string> {
          const std::uint8_t index = editor.value_index(level - 1);
          // A level holding kNoDpiValue reads as no value.
          if (index == kNoDpiValue) return std::nullopt;
          return DpiValueName(*state_.texts, index);
        },
        [this, &dpi, key, level](const std::string& value) -> SettingResult {
          // The empty text clears the level instead of being parsed.
          if (value.empty()) {
            dpi.TakeValueIndex(level, kNoDpiValue);
            return {};
          }
          const auto index = DpiValueIndexOfName(*state_.texts, value, kNoDpiValue - 1);
          if (!index) return BadValue(*Find(key), value);
          // Table values go through the combo change; indices past the table are stored as they
          // are.
          if (*index < kDpiValueCount) {
            dpi.cb_CPIChange(level, *index);
          } else {
            dpi.TakeValueIndex(level, static_cast<std::uint8_t>(*index));
          }
          return {};
        });
  }
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    const std::string key = "dpi." + std::to_string(level) + ".colour";
    Add(
        {key, "RRGGBB (six hex digits)"},
        [&editor, level] { return ColourHexText(editor.colour(level - 1)); },
        [this, &dpi, key, level](const std::string& value) -> SettingResult {
          const auto colour = ParseColour(value);
          if (!colour) return BadValue(*Find(key), value);
          // Each channel is passed as decimal text, as typed into the colour boxes; "FF8000" sends
          // "255", "128" and "0".
          dpi.edt_CPIColourChange(level, ColourChannel::kRed, std::to_string(colour->red));
          dpi.edt_CPIColourChange(level, ColourChannel::kGreen, std::to_string(colour->green));
          dpi.edt_CPIColourChange(level, ColourChannel::kBlue, std::to_string(colour->blue));
          return {};
        });
  }
}

void ConfigSettings::AddLighting() {
  LightingModel& lighting = state_.models->lighting;
  EngineerModel& engineer = state_.models->engineer;
  const LightingEditor& editor = state_.editors.lighting;
  Add(
      {"lighting.kind", "MCULED|RBLED|SyncLED|BreLED"},
      [&editor] { return std::string(LightingFamilyName(editor.kind())); },
      [this, &lighting, &engineer](const std::string& value) -> SettingResult {
        for (const LightingFamily kind : kKinds) {
          if (LightingFamilyName(kind) != value) continue;
          engineer.Img_Logo4DblClick();  // the kind radios are usable after the unlock
          lighting.ChooseKind(kind);
          return {};
        }
        return BadValue(*Find("lighting.kind"), value);
      });
  Add(
      {"lighting.led", kOnOff}, [&editor] { return OnOff(editor.led_on()); },
      [this, &lighting](const std::string& value) -> SettingResult {
        const auto on = ParseChoice(value, "on", "off");
        if (!on) return BadValue(*Find("lighting.led"), value);
        lighting.SetSwitch(LightingSwitch::kLedOn, *on);
        return {};
      });
  Add(
      {"lighting.offered", "a comma list of 1..7, each once, or none (the flowing modes offered)",
       SettingJsonType::kNumberList},
      [&editor] {
        std::string list;
        // Offered modes are listed 1-based, such as "1,3,5", or as kEmptyListValue when none are
        // offered.
        for (int mode = 0; mode < kLightingModeCount; ++mode) {
          if (editor.mode_offered(mode))
            list += (list.empty() ? "" : ",") + std::to_string(mode + 1);
        }
        return list.empty() ? std::string(kEmptyListValue) : list;
      },
      [this, &lighting, &editor](const std::string& value) -> SettingResult {
        std::array<bool, kLightingModeCount> offered{};
        std::size_t start = 0;
        // Splits on commas, so an empty piece ("1,,3", a trailing comma, or the empty text) fails
        // ParseInt. A repeated mode is refused too; only kEmptyListValue means none.
        while (value != kEmptyListValue && start <= value.size()) {
          const std::size_t comma = std::min(value.find(',', start), value.size());
          const auto mode = ParseInt(value.substr(start, comma - start), 1, kLightingModeCount);
          if (!mode || offered[*mode - 1]) return BadValue(*Find("lighting.offered"), value);
          offered[*mode - 1] = true;
          start = comma + 1;
        }
        // Only modes whose offered state differs are clicked, so unchanged modes see no click.
        for (int mode = 0; mode < kLightingModeCount; ++mode) {
          if (editor.mode_offered(mode) != offered[mode]) {
            lighting.cb_ModeClick(mode + 1, offered[mode]);
          }
        }
        return {};
      });
  Add(
      {"lighting.mode", "1..7 (a mode of the flowing or two-colour LED)", SettingJsonType::kNumber,
       /*may_be_empty=*/true},
      [&editor]() -> std::optional<std::string> {
        // Only the flowing and two-colour kinds have a mode, stored 0-based; other kinds read as
        // no value.
        if (editor.kind() == LightingFamily::kFlowing) {
          return std::to_string(editor.flowing_mode() + 1);
        }
        if (editor.kind() == LightingFamily::kTwoColour) {
          return std::to_string(editor.two_colour_mode() + 1);
        }
        return std::nullopt;
      },
      [this, &lighting, &editor](const std::string& value) -> SettingResult {
        const auto mode = ParseInt(value, 1, kLightingModeCount);
        if (!mode) return BadValue(*Find("lighting.mode"), value);
        if (editor.kind() == LightingFamily::kFlowing) {
          lighting.ChooseFlowingMode(*mode);
        } else if (editor.kind() == LightingFamily::kTwoColour) {
          lighting.ChooseTwoColourMode(*mode);
        } else {
          return SettingError{
              SettingFailure::kRefused,
              "the " + std::string(LightingFamilyName(editor.kind())) + " LED has no modes",
              "lighting.mode", ""};
        }
        return {};
      });
  Add(
      {"lighting.leds", "4..13", SettingJsonType::kNumber},
      [&editor] { return std::to_string(editor.led_count()); },
      [this, &lighting](const std::string& value) -> SettingResult {
        // The range is checked first, then the original text goes through the edit box's change
        // and exit handlers, as typing and leaving the box does.
        if (!ParseInt(value, 4, 13)) return BadValue(*Find("lighting.leds"), value);
        lighting.edt_MCULEDNumChange(value);
        lighting.edt_MCULEDNumExit();
        return {};
      });
  Add(
      {"lighting.step", "0..7", SettingJsonType::kNumber},
      [&editor] { return std::to_string(editor.step()); },
      [this, &lighting](const std::string& value) -> SettingResult {
        if (!ParseInt(value, 0, 7)) return BadValue(*Find("lighting.step"), value);
        lighting.edt_MCULEDCrtStepChange(value);
        return {};
      });
  struct Pair {
    const char* key;
    const char* values;
    const char* yes;
    const char* no;
    LightingSwitch which;
    // Member function pointer to the editor getter that reads the switch back.
    bool (LightingEditor::*get)() const;
  };
  const Pair pairs[] = {
      {"lighting.brightness", "full|half", "full", "half", LightingSwitch::kFullBrightness,
       &LightingEditor::full_brightness},
      {"lighting.switch-led", kOnOff, "on", "off", LightingSwitch::kMidDpi,
       &LightingEditor::mid_dpi_switch},
      {"lighting.switch-mode", kOnOff, "on", "off", LightingSwitch::kLeftDpi,
       &LightingEditor::left_dpi_switch},
  };
  for (const Pair& pair : pairs) {
    Add(
        {pair.key, pair.values},
        [&editor, pair] { return std::string((editor.*pair.get)() ? pair.yes : pair.no); },
        [this, &lighting, pair](const std::string& value) -> SettingResult {
          const auto on = ParseChoice(value, pair.yes, pair.no);
          if (!on) return BadValue(*Find(pair.key), value);
          lighting.SetSwitch(pair.which, *on);
          return {};
        });
  }
}

void ConfigSettings::AddFireKey() {
  FireKeyModel& fire = state_.models->fire_key;
  const FireKeyEditor& editor = state_.editors.fire_key;
  Add(
      {"fire-key.count", "1..255|continuous", SettingJsonType::kNumberOrString},
      [&editor] {
        // The repeat entry is 0-based, so entry 0 shows as count 1.
        return editor.continuous() ? std::string("continuous")
                                   : std::to_string(editor.count_entry() + 1);
      },
      [this, &fire, &editor](const std::string& value) -> SettingResult {
        if (value == "continuous") {
          // Set has already returned if the mode is continuous, so this click turns continuous
          // fire on.
          fire.FireContinueClick();
          return {};
        }
        if (!ParseInt(value, 1, 255)) return BadValue(*Find("fire-key.count"), value);
        // A count leaves continuous fire first, then is typed into the repeat box.
        if (editor.continuous()) fire.FireContinueClick();
        fire.Edt_Repeat1Change(value);
        fire.Edt_Repeat1Exit();
        return {};
      });
  Add(
      {"fire-key.interval", "0..255 (units of 8 ms)", SettingJsonType::kNumber},
      [&editor] { return std::to_string(editor.interval()); },
      [this, &fire](const std::string& value) -> SettingResult {
        if (!ParseInt(value, 0, 255)) return BadValue(*Find("fire-key.interval"), value);
        fire.Edt_DelayTime1Change(value);
        return {};
      });
}

void ConfigSettings::AddEngineer() {
  EngineerModel& engineer = state_.models->engineer;
  const EngineerEditor& editor = state_.editors.engineer;
  Add(
      {"engineer.vendor", "0..255", SettingJsonType::kNumber},
      [&editor] { return std::to_string(editor.vendor_code()); },
      [this, &engineer](const std::string& value) -> SettingResult {
        if (!ParseInt(value, 0, 255)) return BadValue(*Find("engineer.vendor"), value);
        engineer.edt_VendorIDChange(value);
        return {};
      });
  Add(
      {"engineer.product", "0..255", SettingJsonType::kNumber},
      [&editor] { return std::to_string(editor.product_code()); },
      [this, &engineer](const std::string& value) -> SettingResult {
        if (!ParseInt(value, 0, 255)) return BadValue(*Find("engineer.product"), value);
        engineer.edt_ProductIDChange(value);
        return {};
      });
  // The help text lists the orientation names from the English column, each in quotes.
  std::string orientations;
  for (int entry = 0; entry < kOrientationEntries; ++entry) {
    orientations += std::string(entry ? "|" : "") + "\"" +
                    std::string(EngineerText(kEngineerOrientationFirstText + entry,
                                             EngineerTextColumn::kEnglish)) +
                    "\"";
  }
  Add(
      {"engineer.orientation", orientations},
      [&editor] {
        // The getter reads the English column too, so the getter and setter agree whatever the
        // window's language.
        return std::string(EngineerText(kEngineerOrientationFirstText + editor.orientation_entry(),
                                        EngineerTextColumn::kEnglish));
      },
      [this, &engineer](const std::string& value) -> SettingResult {
        for (int entry = 0; entry < kOrientationEntries; ++entry) {
          if (EngineerText(kEngineerOrientationFirstText + entry, EngineerTextColumn::kEnglish) !=
              value) {
            continue;
          }
          engineer.Img_Logo4DblClick();  // the orientation is usable after the unlock
          engineer.cb_SensorOriChange(entry);
          return {};
        }
        return BadValue(*Find("engineer.orientation"), value);
      });
  Add(
      {"engineer.smoothing", kOnOff}, [&editor] { return OnOff(editor.smoothing()); },
      [this, &engineer](const std::string& value) -> SettingResult {
        const auto on = ParseChoice(value, "on", "off");
        if (!on) return BadValue(*Find("engineer.smoothing"), value);
        engineer.cb_SmoothClick(*on);
        return {};
      });
  Add(
      {"engineer.trigger", "fn-left|left"},
      [&editor] { return std::string(editor.fire_needs_fn() ? "fn-left" : "left"); },
      [this, &engineer](const std::string& value) -> SettingResult {
        const auto fn = ParseChoice(value, "fn-left", "left");
        if (!fn) return BadValue(*Find("engineer.trigger"), value);
        engineer.SetTriggerNeedsFn(*fn);
        return {};
      });
  // One Y offset per fire macro, keyed from 1, in the signed byte range -128..127.
  for (int gun = 1; gun <= static_cast<int>(kFireMacroCount); ++gun) {
    const std::string key = "engineer.y-offset." + std::to_string(gun);
    Add(
        {key, "-128..127", SettingJsonType::kNumber},
        [&editor, gun] { return std::to_string(editor.y_offset(gun - 1)); },
        [this, &engineer, key, gun](const std::string& value) -> SettingResult {
          if (!ParseInt(value, -128, 127)) return BadValue(*Find(key), value);
          engineer.edt_YOffsetChange(gun, value);
          return {};
        });
  }
}

}  // namespace zelt
