// Feeds arbitrary settings, as zeltctl set and import take them, through the editor models, and
// holds the editors to what the apply relies on and the settings to their round trip.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/config_settings.h"
#include "mouse_editors.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Mouse : zelt::fuzz::MouseEditors {
  zelt::ConfigSettings settings{state, Language1()};
};

// Every setting's value as it reads back.
Pairs ReadBack(const zelt::ConfigSettings& settings) {
  Pairs values;
  for (const zelt::SettingInfo& info : settings.settings()) {
    if (const auto value = settings.Get(info.key)) values.emplace_back(info.key, *value);
  }
  return values;
}

// The values of an untouched mouse, whose round trip is checked once.
const Pairs& Untouched() {
  static const Pairs values = [] {
    Mouse mouse;
    Pairs read_back = ReadBack(mouse.settings);
    if (!mouse.settings.SetAll(read_back).ok() || ReadBack(mouse.settings) != read_back)
      __builtin_trap();
    return read_back;
  }();
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Mouse mouse;
  zelt::AppState& state = mouse.state;
  zelt::ConfigSettings& settings = mouse.settings;

  // Each line is one setting: its first byte chooses the key, the rest is the value.
  Pairs pairs;
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = start;
    while (end < size && data[end] != '\n') ++end;
    if (end > start) {
      const auto& infos = settings.settings();
      const std::string& key = infos[data[start] % infos.size()].key;
      pairs.emplace_back(
          key, std::string(reinterpret_cast<const char*>(data) + start + 1, end - start - 1));
    }
    start = end + 1;
  }
  // Refused settings are what the fuzzer looks for too: the checks below hold either way.
  (void)settings.SetAll(pairs);

  // What the apply relies on, whatever was set.
  const zelt::Editors& editors = state.editors;
  if (editors.dpi.count() < 2 || editors.dpi.count() > 7) __builtin_trap();
  if (editors.dpi.current_level() < 0 || editors.dpi.current_level() >= editors.dpi.count()) {
    __builtin_trap();
  }
  if (editors.lighting.led_count() < 4 || editors.lighting.led_count() > 13) __builtin_trap();
  if (editors.lighting.step() < 0 || editors.lighting.step() > 7) __builtin_trap();
  for (int gun = 0; gun < 10; ++gun) {
    if (editors.engineer.y_offset(gun) < -128 || editors.engineer.y_offset(gun) > 127) {
      __builtin_trap();
    }
  }
  // Every value read back is one the setting takes: all of them set again, as an export imported
  // into the same mouse, are taken and change nothing.
  const Pairs read_back = ReadBack(settings);
  if (read_back == Untouched()) return 0;
  if (!settings.SetAll(read_back).ok()) __builtin_trap();
  if (ReadBack(settings) != read_back) __builtin_trap();
  return 0;
}
