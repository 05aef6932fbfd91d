#include "app/editor_models.h"

#include "app/app_state.h"
#include "app/engineer_page_texts.h"

namespace zelt {
namespace {

// Engineer page texts: the flowing modes "Mode 1".., the two-colour modes "Colors Breath
// Fast".., the orientations "0°".. .
constexpr int kFlowingModeTexts = 40;
constexpr int kTwoColourModeTexts = 50;
constexpr int kOrientationTexts = 65;

template <std::size_t N>
std::array<std::string, N> EngineerTexts(int first, EngineerTextColumn column) {
  std::array<std::string, N> texts;
  for (std::size_t i = 0; i < N; ++i) {
    texts[i] = std::string(EngineerText(first + static_cast<int>(i), column));
  }
  return texts;
}

LightingModelSettings LightingSettingsOf(const Settings& settings, EngineerTextColumn column) {
  LightingModelSettings lighting;
  lighting.dpiled_status = settings.dpiled_status;
  lighting.num_order = settings.num_order;
  lighting.flowing_mode_texts = EngineerTexts<kLightingModeCount>(kFlowingModeTexts, column);
  lighting.two_colour_mode_texts = EngineerTexts<kLightingModeCount>(kTwoColourModeTexts, column);
  return lighting;
}

}  // namespace

EditorModels::EditorModels(AppState& state, CaptionOfCode caption)
    : buttons(state.editors.buttons, state.copies.profile, *state.texts, std::move(caption),
              {state.settings.dpi_count, state.settings.gd_enable}),
      menu(buttons, *state.texts, {state.settings.special_config, state.settings.gd_enable},
           [&state] { return state.gun_library.CaptionCodes(); }),
      engineer(state.editors.engineer, state.codes_read,
               EngineerTexts<kOrientationEntries>(
                   kOrientationTexts, EngineerTextColumnForLocale(LocaleIdFromEnvironment()))),
      dpi(state.editors.dpi, state.editors.lighting, *state.texts, state.settings.dpi_count),
      lighting(state.editors.lighting,
               LightingSettingsOf(state.settings,
                                  EngineerTextColumnForLocale(LocaleIdFromEnvironment())),
               [this] { return engineer.unlocked(); }),
      fire_key(state.editors.fire_key) {
  dpi.SetCloseMenus([this] { menu.CloseMenus(); });
  menu.SetMacroNames([&state] { return state.macro_library.names(); });
  const auto own = [this](const std::vector<std::string>& names, ControlOf control) {
    for (const std::string& name : names) owners_.emplace(name, control);
  };
  own(ButtonModel::ControlNames(), [this](std::string_view name) { return buttons.Control(name); });
  own(FunctionMenu::ControlNames(), [this](std::string_view name) { return menu.Control(name); });
  own(EngineerModel::ControlNames(),
      [this](std::string_view name) { return engineer.Control(name); });
  own(DpiLevelsModel::ControlNames(), [this](std::string_view name) { return dpi.Control(name); });
  own(LightingModel::ControlNames(),
      [this](std::string_view name) { return lighting.Control(name); });
  own(FireKeyModel::ControlNames(),
      [this](std::string_view name) { return fire_key.Control(name); });
}

ControlState EditorModels::Control(std::string_view name) const {
  const auto owner = owners_.find(name);
  if (owner == owners_.end()) return {};
  return owner->second(name);
}

std::vector<std::string> EditorModels::ControlNames() const {
  std::vector<std::string> names;
  for (const auto& [name, control] : owners_) names.push_back(name);
  return names;
}

void EditorModels::Refresh() {
  buttons.Refresh();
  engineer.Refresh();
  dpi.Refresh();
  lighting.Refresh();
  fire_key.Refresh();
}

}  // namespace zelt
