#include "app/editor_models.h"

#include "app/app_state.h"
#include "app/engineer_page_texts.h"

namespace zelt {
namespace {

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
  lighting.flowing_mode_texts =
      EngineerTexts<kLightingModeCount>(kEngineerFlowingModeFirstText, column);
  lighting.two_colour_mode_texts =
      EngineerTexts<kLightingModeCount>(kEngineerTwoColourModeFirstText, column);
  return lighting;
}

// The control names of a view state, as its ForEachControl gives them.
template <typename View>
std::vector<std::string> NamesOf() {
  std::vector<std::string> names;
  ForEachControl(
      View{}, [&names](std::string_view name, const ControlState&) { names.emplace_back(name); });
  return names;
}

}  // namespace

EditorModels::EditorModels(AppState& state, CaptionOfCode caption)
    : buttons(state.editors.buttons, state.copies.profile, *state.texts, std::move(caption),
              {state.settings.dpi_count, state.settings.gd_enable}),
      menu(buttons, *state.texts, {state.settings.special_config, state.settings.gd_enable},
           [&state] { return state.gun_library.CaptionCodes(); }),
      engineer(state.editors.engineer, state.codes_read,
               EngineerTexts<kOrientationEntries>(
                   kEngineerOrientationFirstText,
                   EngineerTextColumnForLocale(LocaleIdFromEnvironment()))),
      dpi(state.editors.dpi, state.editors.lighting, *state.texts, state.settings.dpi_count),
      lighting(state.editors.lighting,
               LightingSettingsOf(state.settings,
                                  EngineerTextColumnForLocale(LocaleIdFromEnvironment())),
               [this] { return engineer.unlocked(); }),
      fire_key(state.editors.fire_key) {
  dpi.SetCloseMenus([this] { menu.CloseMenus(); });
  // The lighting kind radios are usable after the engineer unlock.
  lighting_follows_engineer_ = engineer.Subscribe([this] { lighting.Republish(); });
  // The DPI swatches belong to the flowing LED.
  dpi_follows_lighting_ = lighting.Subscribe([this] { dpi.Republish(); });
  menu.SetMacroNames([&state] { return state.macro_library.names(); });
}

const std::map<std::string, EditorModels::Owner, std::less<>>& EditorModels::Owners() {
  static const auto owners = [] {
    std::map<std::string, Owner, std::less<>> table;
    // A name two models list belongs to the first.
    const auto own = [&table](const std::vector<std::string>& names, Owner owner) {
      for (const std::string& name : names) table.emplace(name, owner);
    };
    own(NamesOf<ButtonViewState>(), Owner::kButtons);
    own(NamesOf<MenuViewState>(), Owner::kMenu);
    own(NamesOf<EngineerViewState>(), Owner::kEngineer);
    own(NamesOf<DpiViewState>(), Owner::kDpi);
    own(NamesOf<LightingViewState>(), Owner::kLighting);
    own(NamesOf<FireKeyViewState>(), Owner::kFireKey);
    return table;
  }();
  return owners;
}

ControlState EditorModels::Control(std::string_view name) const {
  const auto owner = Owners().find(name);
  if (owner == Owners().end()) return {};
  switch (owner->second) {
    case Owner::kButtons:
      return buttons.Control(name);
    case Owner::kMenu:
      return menu.Control(name);
    case Owner::kEngineer:
      return engineer.Control(name);
    case Owner::kDpi:
      return dpi.Control(name);
    case Owner::kLighting:
      return lighting.Control(name);
    case Owner::kFireKey:
      return fire_key.Control(name);
  }
  return {};
}

std::vector<std::string> EditorModels::ControlNames() const {
  std::vector<std::string> names;
  for (const auto& [name, owner] : Owners()) names.push_back(name);
  return names;
}

void EditorModels::Republish() {
  buttons.Republish();
  menu.Republish();
  engineer.Republish();
  lighting.Republish();
  dpi.Republish();
  fire_key.Republish();
}

void EditorModels::Refresh() {
  buttons.Refresh();
  engineer.Refresh();
  dpi.Refresh();
  lighting.Refresh();
  fire_key.Refresh();
}

}  // namespace zelt
