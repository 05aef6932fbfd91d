#pragma once
// The rolling caption of the page button under the pointer: each tick of the roll timer moves
// the first character of the text to its end, with four spaces put between once per hover, so
// the caption runs like a marquee.

#include <string>
#include <string_view>

namespace zelt {

class RollingCaption {
 public:
  // The pointer arrived on a button with this caption.
  void Start(std::string_view caption);
  // One tick: the text to show now.
  std::string Tick();
  const std::string& caption() const { return caption_; }

 private:
  std::string caption_;
  std::u16string text_;
  int ticks_ = 0;
};

}  // namespace zelt
