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
  // Imports the bytes as zeltctl's import does; false when any step refuses them.
  bool Import(std::span<const std::uint8_t> bytes) {
    zelt::ConfigSettings settings(state, Language1());
    auto pairs = zelt::cli::ParseSettingsJson(bytes, settings);
    return pairs.ok() && settings.SetAll(*pairs).ok();
  }
  std::string Export() {
    const zelt::ConfigSettings settings(state, Language1());
    return zelt::cli::JsonText(zelt::cli::SettingsToJson(settings, state));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Mouse mouse;
  if (!mouse.Import(std::span(data, size))) return 0;
  const std::string exported = mouse.Export();
  Mouse other;
  Require(other.Import(
      std::span(reinterpret_cast<const std::uint8_t*>(exported.data()), exported.size())));
  Require(other.Export() == exported);
  return 0;
}
