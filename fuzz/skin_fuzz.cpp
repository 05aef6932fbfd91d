// Feeds arbitrary bytes to the skin pass as an edited skin file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/settings.h"
#include "app/skin_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zelt::SkinFile skin = zelt::SkinFile::FromText(text, 1);
  const zelt::SkinLayout layout = zelt::RunSkinPass(skin, zelt::Settings{}, [](std::string_view) {
    return zelt::PictureSize{110, 30};
  });

  // Every control the pass names is a real name.
  for (const auto& placement : layout.placements) {
    if (placement.control.empty()) __builtin_trap();
  }
  return 0;
}
