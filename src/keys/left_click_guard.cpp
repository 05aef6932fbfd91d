#include "keys/left_click_guard.h"

namespace zelt {

bool KeepsLeftClick(std::span<const std::string> captions, int button, std::string_view new_caption,
                    const StringTable& texts) {
  const std::string left = texts.Text(kLeftClickStringId);
  for (int i = 1; i <= static_cast<int>(captions.size()); ++i) {
    const std::string_view caption = i == button ? new_caption : captions[i - 1];
    if (caption == left) return true;
  }
  return false;
}

bool TakesLastLeftClick(std::span<const std::string> captions, int button,
                        std::string_view new_caption, const StringTable& texts) {
  if (button < 1 || button > static_cast<int>(captions.size())) return false;
  return captions[button - 1] == texts.Text(kLeftClickStringId) &&
         !KeepsLeftClick(captions, button, new_caption, texts);
}

UserMessage KeepLeftKeyMessage(const StringTable& texts) {
  return {std::string(kKeepLeftKeyStringId), texts.Text(kKeepLeftKeyStringId)};
}

}  // namespace zelt
