#pragma once
// The configuration's settings as one flat JSON object whose keys are the names `set` takes
// ("dpi.3", "button.office.4"), in the order set applies them. Each button also carries its
// caption ("button.office.4.caption": the function's name, or the name of the macro its code
// plays), which is there to be read: a file given back may hold it, and it is ignored.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/config_settings.h"
#include "util/result.h"

namespace zelt {
struct AppState;
}

namespace zelt::cli {

using OrderedJson = nlohmann::ordered_json;

// Every setting with its present value (null for a setting without one), and the captions.
OrderedJson SettingsToJson(const ConfigSettings& settings, const AppState& state);

// The (key, value) pairs a settings file's bytes give, as `set` takes them: the one parse of
// that JSON, pure, without exceptions. The bytes must be one JSON object in UTF-8 with nothing
// after it but white space, each key given once, each number one a double holds. A null gives
// the empty value, which a setting that may be without one (a DPI level, the AIM value) takes
// as none. An error's call is the JSON pointer of the entry at fault ("/dpi.count",
// "/lighting.offered/2"; empty for the text as a whole), its reason what was wrong there: not
// JSON, not an object, a key given twice, a number out of range, an unknown key, a value of
// the wrong type.
Result<std::vector<std::pair<std::string, std::string>>> ParseSettingsJson(
    std::span<const std::uint8_t> bytes, const ConfigSettings& settings);

// The object as indented text with a final line break. Text that is not valid UTF-8 (a macro
// name from a damaged record) is written with replacement characters instead of failing.
std::string JsonText(const OrderedJson& object);

// The JSON pointer of a top-level key ("dpi.count" -> "/dpi.count").
std::string PointerOf(const std::string& key);

}  // namespace zelt::cli
