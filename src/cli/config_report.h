#pragma once
// The configuration as a person reads it, for `zeltctl show`: plain text or JSON. Both are read
// from the named settings (config_settings.h) that `set` and `export` use.

#include <string>

#include "app/app_state.h"

namespace zelt::cli {

// The settings under readable labels, grouped as the pages group them, with each button's
// caption and the few read-outs that are no setting: the connection, the codes read, the mode of
// each LED kind, the AIM value the editor shows without an AIM button, the fire macro colours.
std::string ConfigReportText(AppState& state);
// Every setting under the name `set` takes (see settings_json.h), after the connection fields:
// storage-mode, connection, engineer.vendor-read and engineer.product-read.
std::string ConfigReportJson(AppState& state);

}  // namespace zelt::cli
