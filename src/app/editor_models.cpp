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
  // The main menu is cut short unless the selected button is in the gaming key mode.
  menu_follows_buttons_ = buttons.Subscribe([this] { menu.Republish(); });
  menu.SetMacroNames([&state] { return state.macro_library.names(); });
}

void ForEachControl(const EditorModels& models, const ControlVisitor& visit) {
  ForEachControl(models.buttons.view(), visit);
  ForEachControl(models.menu.view(), visit);
  ForEachControl(models.engineer.view(), visit);
  ForEachControl(models.dpi.view(), visit);
  ForEachControl(models.lighting.view(), visit);
  ForEachControl(models.fire_key.view(), visit);
}

ControlState EditorModels::Control(std::string_view name) const {
  return ControlStateOf(*this, name);
}

void EditorModels::Republish() {
  buttons.Republish();
  menu.Republish();
  engineer.Republish();
  lighting.Republish();
  dpi.Republish();
  fire_key.Republish();
}

void EditorModels::Reload(const std::function<void()>& read) {
  // Nested, so that no model publishes before every editor was read and every model shows it.
  buttons.Reload([&] {
    engineer.Reload([&] {
      dpi.Reload([&] {
        lighting.Reload([&] {
          fire_key.Reload([&] {
            if (read) read();
          });
        });
      });
    });
  });
}

}  // namespace zelt
