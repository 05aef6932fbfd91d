// Feeds outside bytes to the pointer settings store as the INI file found at start: the DPI
// page's pointer settings read from it, written back, and read again by a second editor. Besides
// running under the address checks it holds the store to its promises: what the editor shows is
// always within its sliders' ranges, a write keeps every line it does not set, and what was
// written reads back as the same settings.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "perf/pointer_ini_store.h"
#include "perf/pointer_settings_editor.h"
#include "scratch_folder.h"
#include "util/file_io.h"

namespace {

using zelt::fuzz::Require;
using zelt::fuzz::ScratchFolder;

using zelt::PointerIniStore;
using zelt::PointerKey;
using zelt::PointerSettingsEditor;
using zelt::PointerSlider;

void CheckRanges(const PointerSettingsEditor& editor) {
  for (PointerSlider slider :
       {PointerSlider::kSpeed, PointerSlider::kDoubleClick, PointerSlider::kScroll}) {
    Require(editor.level(slider) >= 1 && editor.level(slider) <= 11);
    Require(editor.SliderValue(slider) >= 0 && editor.SliderValue(slider) <= 1000);
  }
}

std::string Text(const std::filesystem::path& path) {
  const auto bytes = zelt::ReadFileBytes(path, 1 << 20);
  Require(bytes.ok());
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = ScratchFolder() / "pointer.ini";
  Require(zelt::WriteFileAtomic(path, std::span(data, size)).ok());
  PointerIniStore store(path);

  // A value set in one group leaves the text before it and the other group's value as they were.
  const auto desktop_before = store.Read(PointerKey::kDesktop);
  Require(store.Write(PointerKey::kMouse, {{zelt::kMouseSpeedValue, "7"}}).ok());
  const auto mouse = store.Read(PointerKey::kMouse);
  Require(mouse.ok() && mouse->at(zelt::kMouseSpeedValue) == "7");
  const auto desktop_after = store.Read(PointerKey::kDesktop);
  Require(desktop_before.ok() == desktop_after.ok());
  if (desktop_before.ok()) Require(*desktop_before == *desktop_after);

  // The fuzzed file again, through the editor.
  Require(zelt::WriteFileAtomic(path, std::span(data, size)).ok());
  PointerSettingsEditor editor(store, {});
  editor.Refresh();
  CheckRanges(editor);
  Require(editor.Apply().ok());
  const std::string written = Text(path);

  PointerSettingsEditor again(store, {});
  again.Refresh();
  CheckRanges(again);
  Require(again.state() == editor.state());
  // Writing what was read changes nothing more.
  Require(again.Apply().ok());
  Require(Text(path) == written);
  return 0;
}
