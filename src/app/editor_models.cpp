/*
 * Builds one model per editor from the application state's parts and wires them into a chain: an
 * engineer change republishes lighting, a lighting change republishes the DPI levels, and a button
 * change republishes the function menu. The engineer orientation texts and the lighting mode texts
 * come from the engineer page text table, in the column for the locale read from the environment.
 * Reload nests every editor model's reload so one read is shown by all of them together.
 */
#include "app/editor_models.h"

#include "app/engineer_page_texts.h"

namespace zelt {
namespace {

// Collects N consecutive engineer texts from one column: with first 10 and N 3, the entries are
// texts 10, 11 and 12.
template <std::size_t N>
std::array<std::string, N> EngineerTexts(int first, EngineerTextColumn column) {
  std::array<std::string, N> texts;
  for (std::size_t i = 0; i < N; ++i) {
    texts[i] = std::string(EngineerText(first + static_cast<int>(i), column));
  }
  return texts;
}

// Copies the two LED settings and fills both mode text arrays, each kLightingModeCount long, from
// their own first-text index.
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

// Members are built in their declared order, so buttons exists before the menu that takes it, and
// engineer exists before the lighting unlock lambda can call it.
EditorModels::EditorModels(EditorModelParts parts)
    : buttons(parts.editors.buttons, parts.profile, parts.texts, std::move(parts.caption),
              {parts.settings.dpi_count, parts.settings.gd_enable}),
      menu(buttons, parts.texts, {parts.settings.special_config, parts.settings.gd_enable},
           std::move(parts.gun_codes)),
      engineer(parts.editors.engineer, parts.codes_read,
               EngineerTexts<kOrientationEntries>(
                   kEngineerOrientationFirstText,
                   EngineerTextColumnForLocale(LocaleIdFromEnvironment()))),
      dpi(parts.editors.dpi, parts.editors.lighting, parts.texts, parts.settings.dpi_count),
      lighting(parts.editors.lighting,
               LightingSettingsOf(parts.settings,
                                  EngineerTextColumnForLocale(LocaleIdFromEnvironment())),
               [this] { return engineer.unlocked(); }),
      fire_key(parts.editors.fire_key) {
  // The DPI model closes menus through the function menu, which it does not own.
  dpi.SetCloseMenus([this] { menu.CloseMenus(); });
  // The lighting kind radios are usable after the engineer unlock.
  lighting_follows_engineer_ = engineer.Subscribe([this] { lighting.Republish(); });
  // The DPI swatches belong to the flowing LED.
  dpi_follows_lighting_ = lighting.Subscribe([this] { dpi.Republish(); });
  // The main menu is cut short unless the selected button is in the gaming key mode.
  menu_follows_buttons_ = buttons.Subscribe([this] { menu.Republish(); });
  menu.SetMacroNames(std::move(parts.macro_names));
}

// Visits the models in a fixed order, each model's controls through its own view.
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

// Each followed model republishes before its follower: engineer before lighting, lighting before
// dpi, buttons before menu.
void EditorModels::Republish() {
  buttons.Republish();
  menu.Republish();
  engineer.Republish();
  lighting.Republish();
  dpi.Republish();
  fire_key.Republish();
}

// Buttons is the outermost reload and fire_key the innermost, so read runs inside all five. The
// menu is not reloaded here.
void EditorModels::Reload(const std::function<void()>& read) {
  // Nested, so that no model publishes before every editor was read and every model shows it.
  buttons.Reload([&] {
    engineer.Reload([&] {
      dpi.Reload([&] {
        lighting.Reload([&] {
          fire_key.Reload([&] {
            // Refresh passes an empty function: the models reload with nothing read.
            if (read) read();
          });
        });
      });
    });
  });
}

}  // namespace zelt
