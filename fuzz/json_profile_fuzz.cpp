// Feeds outside bytes to zeltctl's import as a JSON settings file, through the parse the import
// calls, then set through the editor models as the import does. Besides running under the address
// checks it holds the import to its promises: a file that imports cleanly exports a file that
// imports into a fresh mouse as the same settings.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "app/config_settings.h"
#include "cli/settings_json.h"
#include "mouse_editors.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Mouse : zelt::fuzz::MouseEditors {
  zelt::ConfigSettings settings{state, Language1()};
};

// The settings of a mouse nothing is ever set on. The parse only asks them which settings there
// are and what each takes, so every input is parsed against them, and a mouse of its own is built
// only for the bytes that parse: building one costs far more than most parses.
const zelt::ConfigSettings& ParseSettings() {
  static Mouse untouched;
  return untouched.settings;
}

// The (key, value) pairs zeltctl's import reads from the bytes.
auto Parse(std::span<const std::uint8_t> bytes) {
  return zelt::cli::ParseSettingsJson(bytes, ParseSettings());
}

std::string Export(const Mouse& mouse) {
  return zelt::cli::JsonText(zelt::cli::SettingsToJson(mouse.settings, mouse.state));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pairs = Parse(std::span(data, size));
  if (!pairs.ok()) return 0;
  Mouse mouse;
  if (!mouse.settings.SetAll(*pairs).ok()) return 0;
  const std::string exported = Export(mouse);

  const auto again =
      Parse(std::span(reinterpret_cast<const std::uint8_t*>(exported.data()), exported.size()));
  Require(again.ok());
  Mouse other;
  Require(other.settings.SetAll(*again).ok());
  Require(Export(other) == exported);
  return 0;
}
