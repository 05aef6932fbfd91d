#pragma once
// The models the window's views bind to, one per editor, built over the application state's
// editors and working copies: what a person sets through them is exactly what Apply writes. The
// flows refresh them after every read (ShowEditors).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/editors.h"
#include "app/function_menu.h"
#include "app/settings.h"
#include "config/config_image.h"
#include "fire/fire_key_model.h"
#include "keys/button_model.h"
#include "perf/dpi_levels_model.h"
#include "perf/engineer_model.h"
#include "perf/lighting_model.h"

namespace zelt {

// What the models are built over, every part the application state's and outliving the models.
struct EditorModelParts {
  Editors& editors;
  ProfileCopy& profile;
  // The current language: the same object whichever language is switched to.
  const StringTable& texts;
  const Settings& settings;
  // The codes read from the connected mouse, for the read-only engineer fields.
  const std::array<std::uint8_t, 2>& codes_read;
  // The flows' captions (the language, the macro names as last read, the gun names).
  CaptionOfCode caption;
  // The gun key library's codes and the macro library's names, for the menu's lists.
  FunctionMenu::FireMacroCodes gun_codes;
  std::function<std::vector<std::string>()> macro_names;
};

class EditorModels {
 public:
  explicit EditorModels(EditorModelParts parts);

  // The editors are filled from the working copies by `read`, run while every model is inside its
  // change: each model shows them again and tells its views once, when what they show changed.
  void Reload(const std::function<void()>& read);
  // The editors were filled behind the models: every model shows them again.
  void Refresh() { Reload({}); }
  // The editors or an input of the captions changed behind the models (a flow, the macro or gun
  // library, the language): every model publishes its view again where it differs.
  void Republish();

  // The state of any control the models own, by its object name, from the model that owns it;
  // a default state for a name no model owns.
  ControlState Control(std::string_view name) const;

  ButtonModel buttons;
  FunctionMenu menu;
  EngineerModel engineer;  // before lighting: it owns the unlock flag
  DpiLevelsModel dpi;
  LightingModel lighting;
  FireKeyModel fire_key;

 private:
  // The lighting kind radios follow the engineer unlock; the DPI swatches follow the LED kind;
  // the menu's height follows the key mode of the selected button.
  EngineerModel::Subscription lighting_follows_engineer_;
  LightingModel::Subscription dpi_follows_lighting_;
  ButtonModel::Subscription menu_follows_buttons_;
};

// Every control the models own, model by model, each name once: the window binds and shows its
// widgets by these names.
void ForEachControl(const EditorModels& models, const ControlVisitor& visit);

}  // namespace zelt
