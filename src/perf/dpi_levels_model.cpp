/*
 * Keeps the DPI values in the DpiLevelsEditor and adds only what the controls need besides them:
 * slider positions, drag values and the colour edit texts of each level. Slider positions are
 * value indexes times 100, so a position divided by 100 gives the index whose text a label shows.
 * Each user action does its edits inside Change from Observable. MakeView rebuilds the whole
 * DpiViewState from the editor plus this display state, and ForEachControl pairs each part of that
 * view with its control name.
 */
#include "perf/dpi_levels_model.h"

#include <algorithm>

#include "config/dpi_values.h"

namespace zelt {
namespace {

constexpr const char* kOn = "CbS_E";
constexpr const char* kOff = "CbS_D";
constexpr std::string_view kChannelSuffix[] = {"R", "G", "B"};

// Channel 0 is red and 1 is green; any other number gives blue.
std::uint8_t ChannelOf(RgbColour colour, int channel) {
  return channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
}

// Decimal texts from first to last inclusive, e.g. (2, 7) gives "2" to "7", six items; empty when
// first is above last.
std::vector<std::string> NumberItems(int first, int last) {
  std::vector<std::string> items;
  for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
  return items;
}

}  // namespace

// Clamping dpi_count to 1..kDpiValueCount keeps slider_maximum at zero or above, e.g. 12 gives
// 1100. The colour texts are filled before the first Republish; the sliders stay at 0 until a
// Reload or a value change moves them.
DpiLevelsModel::DpiLevelsModel(DpiLevelsEditor& editor, const LightingEditor& lighting,
                               const StringTable& texts, int dpi_count)
    : editor_(editor),
      lighting_(lighting),
      texts_(texts),
      dpi_count_(std::clamp(dpi_count, 1, kDpiValueCount)) {
  for (int level = 1; level <= kDpiLevelCount; ++level) ShowColourTexts(level);
  Republish();
}

// Overwrites all three edit texts with the editor's colour in decimal, so any half-typed text in
// them is lost.
void DpiLevelsModel::ShowColourTexts(int level) {
  const RgbColour colour = editor_.colour(level - 1);
  for (int channel = 0; channel < 3; ++channel) {
    colour_texts_[level - 1][channel] = std::to_string(ChannelOf(colour, channel));
  }
}

std::string DpiLevelsModel::LevelValueText(int level) const {
  // During a drag the label follows the drag value, truncated to an index: 750 shows the text of
  // index 7.
  if (dragged_[level - 1] >= 0) return DpiValueText(texts_, dragged_[level - 1] / 100);
  const std::uint8_t index = editor_.value_index(level - 1);
  // A level without a value shows the first value's text.
  if (index == kNoDpiValue) return DpiValueText(texts_, 0);
  return DpiValueText(texts_, index);
}

// Index times 100, capped at the maximum: with dpi_count 11 the cap is 1000, so index 12 also
// lands at 1000. Any drag of the level ends here, even for kNoDpiValue.
void DpiLevelsModel::ShowValueOnSlider(int level) {
  const std::uint8_t index = editor_.value_index(level - 1);
  if (index != kNoDpiValue) sliders_[level - 1] = std::min(index * 100, slider_maximum());
  dragged_[level - 1] = -1;
}

// The read and the refresh of every level's slider and colour texts share one Change, disabled
// levels included.
void DpiLevelsModel::Reload(const std::function<void()>& read) {
  Change([&] {
    if (read) read();
    for (int level = 1; level <= kDpiLevelCount; ++level) {
      ShowValueOnSlider(level);
      ShowColourTexts(level);
    }
  });
}

// Closes the menus before the editor's count changes; it checks no range, so its callers must.
void DpiLevelsModel::ChangeCount(int count) {
  if (close_menus_) close_menus_();
  editor_.SetCount(count);
}

void DpiLevelsModel::SetCount(int count) {
  // Counts outside kMinDpiLevels..kDpiLevelCount return before any Change.
  if (count < kMinDpiLevels || count > kDpiLevelCount) return;
  Change([&] { ChangeCount(count); });
}

// The 1-based level goes to the editor as level - 1, with no range check here.
void DpiLevelsModel::Img_DPIClick(int level) {
  Change([&] { editor_.SetCurrentLevel(level - 1); });
}

// The combo entry is already zero-based, so it goes to the editor unchanged.
void DpiLevelsModel::cb_CurrentCPIChange(int entry) {
  Change([&] { editor_.SetCurrentLevel(entry); });
}

// The caption of the first disabled level adds that level, and the caption of the last enabled one
// removes it. With count 4, clicking 5 gives 5, clicking 4 gives 3, and any other click changes
// nothing.
void DpiLevelsModel::lbl_DPIClick(int level) {
  Change([&] {
    const int count = editor_.count();
    if (level == count + 1 && level <= kDpiLevelCount) {
      ChangeCount(level);
    } else if (level == count && level >= 3) {
      ChangeCount(level - 1);
    }
  });
}

void DpiLevelsModel::cb_CPIChange(int level, int value_index) {
  // Only indexes the combo offers pass; TakeValueIndex itself takes any byte.
  if (value_index < 0 || value_index >= kDpiValueCount) return;
  TakeValueIndex(level, static_cast<std::uint8_t>(value_index));
}

// Any byte is stored, including indexes past the table and kNoDpiValue. ShowValueOnSlider then
// places the slider and ends a drag.
void DpiLevelsModel::TakeValueIndex(int level, std::uint8_t value_index) {
  if (level < 1 || level > kDpiLevelCount) return;
  Change([&] {
    editor_.SetValueIndex(level - 1, value_index);
    ShowValueOnSlider(level);
  });
}

void DpiLevelsModel::slider_DPIMove(int level, int value) {
  if (level < 1 || level > kDpiLevelCount) return;
  Change([&] {
    // The editor is not touched while dragging; only the slider and the label follow the clamped
    // value.
    const int clamped = std::clamp(value, 0, slider_maximum());
    sliders_[level - 1] = clamped;
    dragged_[level - 1] = clamped;
  });
}

void DpiLevelsModel::slider_DPIRelease(int level, int x) {
  if (level < 1 || level > kDpiLevelCount) return;
  Change([&] {
    // The release x is mapped to a slider position for dpi_count_ positions; the slider snaps to
    // that position times 100 and the editor gets the position as the value index.
    const int position = DpiSliderPosition(x, dpi_count_);
    sliders_[level - 1] = position * 100;
    dragged_[level - 1] = -1;
    editor_.SetValueIndex(level - 1, static_cast<std::uint8_t>(position));
  });
}

void DpiLevelsModel::edt_CPIColourChange(int level, ColourChannel channel, std::string_view text) {
  if (level < 1 || level > kDpiLevelCount) return;
  Change([&] {
    std::string& shown = colour_texts_[level - 1][static_cast<int>(channel)];
    // The rule gives the text the edit keeps, from the typed text and the previous one.
    shown = colour_rule_.Typed(text, shown);
    const auto value = colour_rule_.Value(shown);
    // When the kept text has no value, e.g. when it is empty, the text stays but the editor's
    // colour is unchanged; this return ends only the lambda.
    if (!value) return;
    RgbColour colour = editor_.colour(level - 1);
    // colour_rule_ limits values to 0..255, so the cast keeps the number.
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
  // Picker choices for other LED kinds are dropped before any Change; after a choice the edits
  // show the new colour.
  if (level < 1 || level > kDpiLevelCount || !SwatchOpensColourPicker()) return;
  Change([&] {
    editor_.SetColour(level - 1, colour);
    ShowColourTexts(level);
  });
}

DpiViewState DpiLevelsModel::MakeView() const {
  DpiViewState view;
  const int count = editor_.count();
  view.count_step.items = NumberItems(kMinDpiLevels, kDpiLevelCount);
  // Entry 0 is kMinDpiLevels, e.g. count 4 with a minimum of 2 selects entry 2; cbb_DPICount shows
  // the same state.
  view.count_step.selected = count - kMinDpiLevels;
  view.count_step.text = std::to_string(count);
  view.count = view.count_step;
  view.current.items = NumberItems(1, count);
  // The selection is zero-based and the text one-based: level 0 shows "1".
  view.current.selected = editor_.current_level();
  view.current.text = std::to_string(editor_.current_level() + 1);
  std::vector<std::string> value_texts;
  for (int index = 0; index < kDpiValueCount; ++index) {
    value_texts.push_back(DpiValueText(texts_, index));
  }
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    DpiLevelViewState& row = view.levels[level - 1];
    const bool enabled = level_enabled(level);
    // Level 1 reads the entry "Str849".
    row.caption.text = texts_.Text("Str" + std::to_string(848 + level));
    row.caption.picture = enabled ? "Color_D_Selected" : "Color_D_notSelected";
    row.caption.value = enabled ? 1 : 0;
    row.value_label.text = LevelValueText(level);
    row.swatch.colour = editor_.colour(level - 1);
    row.swatch.shown = SwatchOpensColourPicker();
    row.swatch.enabled = enabled;
    row.slider.value = slider_value(level);
    row.slider.enabled = enabled;
    const bool current = level - 1 == editor_.current_level();
    row.mark.picture = current ? kOn : kOff;
    row.mark.value = current ? 1 : 0;
    row.mark.enabled = enabled;
    row.combo.items = value_texts;
    const std::uint8_t index = editor_.value_index(level - 1);
    // Indexes past the table and kNoDpiValue leave the selection unset and the text empty.
    if (index < kDpiValueCount) row.combo.selected = index;
    row.combo.text = index < kDpiValueCount ? value_texts[index] : std::string();
    row.combo.shown = enabled;
    for (int channel = 0; channel < 3; ++channel) {
      ControlState& edit = row.colour[channel];
      edit.text = colour_texts_[level - 1][channel];
      // An edit whose text has no value reports 0.
      edit.value = colour_rule_.Value(edit.text).value_or(0);
      edit.shown = enabled;
    }
  }
  return view;
}

// The name table is built on the first call. The three shared controls are visited first, then
// each level's nine controls in one fixed order.
void ForEachControl(const DpiViewState& view, const ControlVisitor& visit) {
  struct LevelNames {
    std::string caption, value_label, swatch, slider, mark, combo;
    std::array<std::string, 3> colour;
  };
  static const auto names = [] {
    std::array<LevelNames, kDpiLevelCount> table;
    for (int level = 1; level <= kDpiLevelCount; ++level) {
      const std::string n = std::to_string(level);
      LevelNames& row = table[level - 1];
      row.caption = "lbl_DPI" + n;
      row.value_label = "lbl_DPI" + n + "Value";
      row.swatch = "lbl_DPI" + n + "Col";
      row.slider = "slider_DPI" + n;
      row.mark = "Img_DPI" + n;
      row.combo = "cb_CPI" + n;
      for (int channel = 0; channel < 3; ++channel) {
        row.colour[channel] = "edt_CPI" + n + std::string(kChannelSuffix[channel]);
      }
    }
    return table;
  }();
  visit("cb_CPIStep", view.count_step);
  visit("cbb_DPICount", view.count);
  visit("cb_CurrentCPI", view.current);
  for (std::size_t i = 0; i < view.levels.size(); ++i) {
    const DpiLevelViewState& row = view.levels[i];
    visit(names[i].caption, row.caption);
    visit(names[i].value_label, row.value_label);
    visit(names[i].swatch, row.swatch);
    visit(names[i].slider, row.slider);
    visit(names[i].mark, row.mark);
    visit(names[i].combo, row.combo);
    for (std::size_t channel = 0; channel < 3; ++channel) {
      visit(names[i].colour[channel], row.colour[channel]);
    }
  }
}

}  // namespace zelt
