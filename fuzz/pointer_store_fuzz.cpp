// Feeds outside bytes to the pointer settings store's reading and writing of its text, as the INI
// file found at start would hand them over: the DPI page's pointer settings read from it, written
// back, and read again by a second editor. Besides running under the address checks it holds the
// store to its promises: what the editor shows is always within its sliders' ranges, a write keeps
// every line it does not set, and what was written reads back as the same settings.

#include <cstdint>
#include <string>
#include <utility>

#include "perf/pointer_ini_store.h"
#include "perf/pointer_settings_editor.h"
#include "scratch_folder.h"

namespace {

using zelt::fuzz::Require;

using zelt::PointerKey;
using zelt::PointerSettingsEditor;
using zelt::PointerSlider;
using zelt::PointerValues;

// The store's file as text in memory: the file store's own reading and writing of the text,
// without the file.
class TextStore final : public zelt::PointerSettingsStore {
 public:
  explicit TextStore(std::string text) : text_(std::move(text)) {}

  zelt::Result<PointerValues> Read(PointerKey key) override {
    auto values = zelt::ReadPointerValues(text_, key);
    if (!values) return zelt::Error{"pointer settings", "no such group yet"};
    return std::move(*values);
  }
  zelt::Status Write(PointerKey key, const PointerValues& values) override {
    text_ = zelt::WritePointerValues(text_, key, values);
    return zelt::Ok();
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

void CheckRanges(const PointerSettingsEditor& editor) {
  for (PointerSlider slider :
       {PointerSlider::kSpeed, PointerSlider::kDoubleClick, PointerSlider::kScroll}) {
    Require(editor.level(slider) >= 1 && editor.level(slider) <= 11);
    Require(editor.SliderValue(slider) >= 0 && editor.SliderValue(slider) <= 1000);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // A value set in one group leaves the text before it and the other group's value as they were.
  TextStore store(text);
  const auto desktop_before = store.Read(PointerKey::kDesktop);
  Require(store.Write(PointerKey::kMouse, {{zelt::kMouseSpeedValue, "7"}}).ok());
  const auto mouse = store.Read(PointerKey::kMouse);
  Require(mouse.ok() && mouse->at(zelt::kMouseSpeedValue) == "7");
  const auto desktop_after = store.Read(PointerKey::kDesktop);
  Require(desktop_before.ok() == desktop_after.ok());
  if (desktop_before.ok()) Require(*desktop_before == *desktop_after);

  // The fuzzed text again, through the editor.
  TextStore fresh(text);
  PointerSettingsEditor editor(fresh, {});
  editor.Refresh();
  CheckRanges(editor);
  Require(editor.Apply().ok());
  const std::string written = fresh.text();

  PointerSettingsEditor again(fresh, {});
  again.Refresh();
  CheckRanges(again);
  Require(again.state() == editor.state());
  // Writing what was read changes nothing more.
  Require(again.Apply().ok());
  Require(fresh.text() == written);
  return 0;
}
