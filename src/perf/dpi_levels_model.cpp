#include "perf/dpi_levels_model.h"

#include <algorithm>

#include "config/dpi_values.h"

namespace zelt {
namespace {

constexpr const char* kOn = "CbS_E";
constexpr const char* kOff = "CbS_D";
constexpr std::string_view kChannelSuffix[] = {"R", "G", "B"};

std::uint8_t ChannelOf(RgbColour colour, int channel) {
  return channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
}

std::vector<std::string> NumberItems(int first, int last) {
  std::vector<std::string> items;
  for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
  return items;
}

}  // namespace

DpiLevelsModel::DpiLevelsModel(DpiLevelsEditor& editor, const LightingEditor& lighting,
                               const StringTable& texts, int dpi_count)
    : editor_(editor),
      lighting_(lighting),
      texts_(texts),
      dpi_count_(std::clamp(dpi_count, 1, kDpiValueCount)) {
  for (int level = 1; level <= kDpiLevelCount; ++level) ShowColourTexts(level);
}

DpiLevelsModel::Snapshot DpiLevelsModel::Take() const {
  return {editor_, SwatchOpensColourPicker(), sliders_, colour_texts_, dragged_};
}

void DpiLevelsModel::ShowColourTexts(int level) {
  const RgbColour colour = editor_.colour(level - 1);
  for (int channel = 0; channel < 3; ++channel) {
    colour_texts_[level - 1][channel] = std::to_string(ChannelOf(colour, channel));
  }
}

std::string DpiLevelsModel::LevelValueText(int level) const {
  if (dragged_[level - 1] >= 0) return DpiValueText(texts_, dragged_[level - 1] / 100);
  const std::uint8_t index = editor_.value_index(level - 1);
  // A level without a value shows the first value's text.
  if (index == kNoDpiValue) return DpiValueText(texts_, 0);
  return DpiValueText(texts_, index);
}

void DpiLevelsModel::ShowValueOnSlider(int level) {
  const std::uint8_t index = editor_.value_index(level - 1);
  if (index != kNoDpiValue) sliders_[level - 1] = std::min(index * 100, slider_maximum());
  dragged_[level - 1] = -1;
}

void DpiLevelsModel::Refresh() {
  Run([this] {
    for (int level = 1; level <= kDpiLevelCount; ++level) {
      ShowValueOnSlider(level);
      ShowColourTexts(level);
    }
  });
}

void DpiLevelsModel::ChangeCount(int count) {
  if (close_menus_) close_menus_();
  editor_.SetCount(count);
}

void DpiLevelsModel::SetCount(int count) {
  if (count < kMinDpiLevels || count > kDpiLevelCount) return;
  Run([&] { ChangeCount(count); });
}

void DpiLevelsModel::Img_DPIClick(int level) {
  Run([&] { editor_.SetCurrentLevel(level - 1); });
}

void DpiLevelsModel::cb_CurrentCPIChange(int entry) {
  Run([&] { editor_.SetCurrentLevel(entry); });
}

void DpiLevelsModel::lbl_DPIClick(int level) {
  Run([&] {
    const int count = editor_.count();
    if (level == count + 1 && level <= kDpiLevelCount) {
      ChangeCount(level);
    } else if (level == count && level >= 3) {
      ChangeCount(level - 1);
    }
  });
}

void DpiLevelsModel::cb_CPIChange(int level, int value_index) {
  if (value_index < 0 || value_index >= kDpiValueCount) return;
  TakeValueIndex(level, static_cast<std::uint8_t>(value_index));
}

void DpiLevelsModel::TakeValueIndex(int level, std::uint8_t value_index) {
  if (level < 1 || level > kDpiLevelCount) return;
  Run([&] {
    editor_.SetValueIndex(level - 1, value_index);
    ShowValueOnSlider(level);
  });
}

void DpiLevelsModel::slider_DPIMove(int level, int value) {
  if (level < 1 || level > kDpiLevelCount) return;
  Run([&] {
    const int clamped = std::clamp(value, 0, slider_maximum());
    sliders_[level - 1] = clamped;
    dragged_[level - 1] = clamped;
  });
}

void DpiLevelsModel::slider_DPIRelease(int level, int x) {
  if (level < 1 || level > kDpiLevelCount) return;
  Run([&] {
    const int position = DpiSliderPosition(x, dpi_count_);
    sliders_[level - 1] = position * 100;
    dragged_[level - 1] = -1;
    editor_.SetValueIndex(level - 1, static_cast<std::uint8_t>(position));
  });
}

void DpiLevelsModel::edt_CPIColourChange(int level, ColourChannel channel, std::string_view text) {
  if (level < 1 || level > kDpiLevelCount) return;
  Run([&] {
    std::string& shown = colour_texts_[level - 1][static_cast<int>(channel)];
    shown = colour_rule_.Typed(text, shown);
    const auto value = colour_rule_.Value(shown);
    if (!value) return;
    RgbColour colour = editor_.colour(level - 1);
    const auto byte = static_cast<std::uint8_t>(*value);
    if (channel == ColourChannel::kRed) colour.red = byte;
    if (channel == ColourChannel::kGreen) colour.green = byte;
    if (channel == ColourChannel::kBlue) colour.blue = byte;
    editor_.SetColour(level - 1, colour);
  });
}

bool DpiLevelsModel::SwatchOpensColourPicker() const {
  return lighting_.kind() == LightingFamily::kFlowing;
}

void DpiLevelsModel::lbl_DPIColChosen(int level, RgbColour colour) {
  if (level < 1 || level > kDpiLevelCount || !SwatchOpensColourPicker()) return;
  Run([&] {
    editor_.SetColour(level - 1, colour);
    ShowColourTexts(level);
  });
}

ControlState DpiLevelsModel::Control(std::string_view name) const {
  ControlState state;
  const int count = editor_.count();
  if (name == "cb_CPIStep" || name == "cbb_DPICount") {
    state.items = NumberItems(kMinDpiLevels, kDpiLevelCount);
    state.value = count - kMinDpiLevels;
    state.text = std::to_string(count);
    return state;
  }
  if (name == "cb_CurrentCPI") {
    state.items = NumberItems(1, count);
    state.value = editor_.current_level();
    state.text = std::to_string(editor_.current_level() + 1);
    return state;
  }
  if (const auto level = NumberInName(name, "lbl_DPI", "Value", 1, kDpiLevelCount)) {
    state.text = LevelValueText(*level);
    return state;
  }
  if (const auto level = NumberInName(name, "lbl_DPI", "Col", 1, kDpiLevelCount)) {
    state.colour = editor_.colour(*level - 1);
    state.shown = SwatchOpensColourPicker();
    state.enabled = level_enabled(*level);
    return state;
  }
  if (const auto level = NumberInName(name, "lbl_DPI", "", 1, kDpiLevelCount)) {
    state.text = texts_.Text("Str" + std::to_string(848 + *level));
    state.picture = level_enabled(*level) ? "Color_D_Selected" : "Color_D_notSelected";
    state.value = level_enabled(*level) ? 1 : 0;
    return state;
  }
  if (const auto level = NumberInName(name, "slider_DPI", "", 1, kDpiLevelCount)) {
    state.value = slider_value(*level);
    state.enabled = level_enabled(*level);
    return state;
  }
  if (const auto level = NumberInName(name, "Img_DPI", "", 1, kDpiLevelCount)) {
    state.picture = *level - 1 == editor_.current_level() ? kOn : kOff;
    state.value = *level - 1 == editor_.current_level() ? 1 : 0;
    state.enabled = level_enabled(*level);
    return state;
  }
  if (const auto level = NumberInName(name, "cb_CPI", "", 1, kDpiLevelCount)) {
    for (int index = 0; index < kDpiValueCount; ++index) {
      state.items.push_back(DpiValueText(texts_, index));
    }
    const std::uint8_t index = editor_.value_index(*level - 1);
    state.value = index < kDpiValueCount ? index : -1;
    state.text = index < kDpiValueCount ? DpiValueText(texts_, index) : std::string();
    state.shown = level_enabled(*level);
    return state;
  }
  for (int channel = 0; channel < 3; ++channel) {
    if (const auto level =
            NumberInName(name, "edt_CPI", kChannelSuffix[channel], 1, kDpiLevelCount)) {
      state.text = colour_texts_[*level - 1][channel];
      state.value = colour_rule_.Value(state.text).value_or(0);
      state.shown = level_enabled(*level);
      return state;
    }
  }
  return state;
}

std::vector<std::string> DpiLevelsModel::ControlNames() {
  std::vector<std::string> names = {"cb_CPIStep", "cbb_DPICount", "cb_CurrentCPI"};
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    const std::string n = std::to_string(level);
    for (const std::string& name :
         {"lbl_DPI" + n, "lbl_DPI" + n + "Value", "lbl_DPI" + n + "Col", "slider_DPI" + n,
          "Img_DPI" + n, "cb_CPI" + n, "edt_CPI" + n + "R", "edt_CPI" + n + "G",
          "edt_CPI" + n + "B"}) {
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace zelt
