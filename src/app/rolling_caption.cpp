#include "app/rolling_caption.h"

#include "util/utf16.h"

namespace zelt {
namespace {

// The tick counter runs from 1 to 20 and then starts again at 2, so the spaces that tick 1 puts
// in are never put in twice.
constexpr int kLastTick = 20;
constexpr int kTickAfterWrap = 2;
constexpr std::u16string_view kGap = u"    ";

}  // namespace

void RollingCaption::Start(std::string_view caption) {
  caption_ = caption;
  text_ = Utf8ToUtf16(caption);
  ticks_ = 0;
}

std::string RollingCaption::Tick() {
  if (++ticks_ > kLastTick) ticks_ = kTickAfterWrap;
  if (!text_.empty()) {
    const char16_t first = text_.front();
    text_.erase(0, 1);
    if (ticks_ == 1) text_ += kGap;
    text_.push_back(first);
  }
  return Utf16ToUtf8(text_);
}

}  // namespace zelt
