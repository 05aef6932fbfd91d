#pragma once
// The configuration as a person reads it, for `zeltctl show`: plain text or JSON.

#include <string>

#include "app/app_state.h"
#include "keys/button_editor.h"

namespace zelt::cli {

std::string ConfigReportText(const AppState& state, const CaptionOfCode& caption);
// Every setting under the name `set` takes (see settings_json.h), after the connection fields:
// storage-mode, connection, engineer.vendor-read and engineer.product-read.
std::string ConfigReportJson(AppState& state);

}  // namespace zelt::cli
