// Feeds outside bytes to the settings reader as the text of a per-user settings file, through the
// same call the program's start makes with the file's bytes, and holds what comes out to what
// later code relies on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "app/special_key_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> notes;
  const zelt::Settings settings = zelt::ReadUserSettingsText(text, "fuzz.ini", &notes);

  if (settings.gun6_num < 1 || settings.gun6_num > 2) __builtin_trap();
  if (settings.gun7_num < 1 || settings.gun7_num > 3) __builtin_trap();
  if (settings.num_order < 0 || settings.num_order > 1) __builtin_trap();
  if (settings.dpi_count < 1 || settings.dpi_count > 12) __builtin_trap();
  if (settings.device_mode != (settings.ap_mode != 1)) __builtin_trap();
  if (!settings.device_mode && settings.gd_enable) __builtin_trap();
  for (const std::string& note : notes) {
    if (!note.starts_with("fuzz.ini:")) __builtin_trap();
  }

  const zelt::SpecialKeyMenuLayout layout = zelt::LayOutSpecialKeyMenu(settings.special_config);
  if (layout.panel_height < 2) __builtin_trap();
  return 0;
}
