#pragma once
// The DPI levels as both DPI views show and edit them: the count combos, the current-level combo
// and marks, the level captions, the value combos, sliders and labels, the colour edits and the
// swatches. The values live in the DpiLevelsEditor the flows read and write; this model adds
// what the controls show and the rule of each user action.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "perf/dpi_levels_editor.h"
#include "perf/lighting_editor.h"
#include "util/control_state.h"
#include "util/numeric_field.h"
#include "util/observable.h"
#include "util/string_table.h"

namespace zelt {

enum class ColourChannel { kRed, kGreen, kBlue };

// The controls of one DPI level n (1..7).
struct DpiLevelViewState {
  ControlState caption;                // lbl_DPIn
  ControlState value_label;            // lbl_DPInValue
  ControlState swatch;                 // lbl_DPInCol
  ControlState slider;                 // slider_DPIn
  ControlState mark;                   // Img_DPIn
  ControlState combo;                  // cb_CPIn
  std::array<ControlState, 3> colour;  // edt_CPInR, edt_CPInG, edt_CPInB
  bool operator==(const DpiLevelViewState&) const = default;
};

// What the DPI controls show.
struct DpiViewState {
  ControlState count_step;  // cb_CPIStep
  ControlState count;       // cbb_DPICount
  ControlState current;     // cb_CurrentCPI
  std::array<DpiLevelViewState, kDpiLevelCount> levels;
  bool operator==(const DpiViewState&) const = default;
};
void ForEachControl(const DpiViewState& view, const ControlVisitor& visit);

class DpiLevelsModel : public Observable<DpiViewState> {
 public:
  // `dpi_count`: the positions the sliders offer (the DPI_Count setting, 11 or 12).
  DpiLevelsModel(DpiLevelsEditor& editor, const LightingEditor& lighting, const StringTable& texts,
                 int dpi_count);

  // What closes the function menus: a change of the count closes them first.
  void SetCloseMenus(std::function<void()> close_menus) { close_menus_ = std::move(close_menus); }
  // The LED kind the swatches follow changed outside the model.
  using Observable<DpiViewState>::Republish;

  // The editor is filled from the image by `read`, run inside the model's change: sliders,
  // labels and edits show it again. A level whose value is "none" leaves its slider where it was.
  void Reload(const std::function<void()>& read = {});

  // Levels are numbered 1..7 as in the control names.
  void SetCount(int count);  // cb_CPIStep and cbb_DPICount (entry + 2); 2..7, others ignored
  void Img_DPIClick(int level);
  void cb_CurrentCPIChange(int entry);  // entry 0 is level 1
  void lbl_DPIClick(int level);
  void cb_CPIChange(int level, int value_index);
  // Any value index a mouse may hold, also those no control offers: one past the table (12..254)
  // or none (kNoDpiValue). The slider shows it as after a read.
  void TakeValueIndex(int level, std::uint8_t value_index);
  // While the slider is dragged the label follows its value; the release at x snaps it.
  void slider_DPIMove(int level, int value);
  void slider_DPIRelease(int level, int x);
  void edt_CPIColourChange(int level, ColourChannel channel, std::string_view text);
  // A click on a swatch opens the colour picker only for the flowing LED.
  bool SwatchOpensColourPicker() const;
  // The picker's choice (ignored unless the picker may open).
  void lbl_DPIColChosen(int level, RgbColour colour);

  int slider_maximum() const { return (dpi_count_ - 1) * 100; }
  int slider_value(int level) const { return sliders_.at(level - 1); }
  bool level_enabled(int level) const { return level <= editor_.count(); }

 private:
  DpiViewState MakeView() const override;
  void ShowColourTexts(int level);
  // The slider of a level at its value (at the maximum past it; where it was for none).
  void ShowValueOnSlider(int level);
  void ChangeCount(int count);
  std::string LevelValueText(int level) const;

  DpiLevelsEditor& editor_;
  const LightingEditor& lighting_;
  const StringTable& texts_;
  int dpi_count_;
  NumericFieldRule colour_rule_{0, 255, 0, 3, false};
  std::array<int, kDpiLevelCount> sliders_{};
  std::array<std::array<std::string, 3>, kDpiLevelCount> colour_texts_{};
  // The slider value a level's label follows while its slider is dragged; -1 when not dragged.
  std::array<int, kDpiLevelCount> dragged_{-1, -1, -1, -1, -1, -1, -1};
  std::function<void()> close_menus_;
};

}  // namespace zelt
