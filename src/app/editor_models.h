#pragma once
// The models the window's views bind to, one per editor, built over the application state's
// editors and working copies: what a person sets through them is exactly what Apply writes. The
// flows refresh them after every read (ShowEditors).

#include <memory>

#include "app/function_menu.h"
#include "fire/fire_key_model.h"
#include "keys/button_model.h"
#include "perf/dpi_levels_model.h"
#include "perf/engineer_model.h"
#include "perf/lighting_model.h"

namespace zelt {

struct AppState;

class EditorModels {
 public:
  // `state` must outlive the models; captions are the flows' (the language, the macro names as
  // last read, the gun names).
  EditorModels(AppState& state, CaptionOfCode caption);

  // The editors were filled from the working copies: every model shows them again.
  void Refresh();

  ButtonModel buttons;
  FunctionMenu menu;
  EngineerModel engineer;  // before lighting: it owns the unlock flag
  DpiLevelsModel dpi;
  LightingModel lighting;
  FireKeyModel fire_key;
};

}  // namespace zelt
