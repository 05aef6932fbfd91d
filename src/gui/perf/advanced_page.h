#pragma once
// Page 2, the advanced page: the seven DPI level rows (caption, current-level mark, colour
// swatch, slider, value), the DPI count list, the AIM row, the fire key settings and the pointer
// settings. The sliders and the pointer settings bind here once their models exist.

#include <QColor>
#include <QObject>
#include <array>

#include "app/app_state.h"
#include "app/skin_layout.h"
#include "perf/dpi_levels_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace zelt::gui {

class SkinPicture;
class SkinSlider;

class AdvancedPage : public QObject {
  Q_OBJECT
 public:
  AdvancedPage(QWidget* page, AppState& state);

  void ApplySkin(const SkinLayout& skin);
  void Refresh();

 private:
  struct LevelRow {
    QLabel* caption = nullptr;
    SkinPicture* mark = nullptr;
    QLabel* swatch = nullptr;
    SkinSlider* slider = nullptr;
    QLabel* value = nullptr;
  };

  AppState& state_;
  std::array<LevelRow, kDpiLevelCount> rows_{};
  QComboBox* count_ = nullptr;
  SkinSlider* aim_slider_ = nullptr;
  QLabel* aim_value_ = nullptr;
  QLineEdit* fire_count_ = nullptr;
  QLineEdit* fire_interval_ = nullptr;
  SkinPicture* fire_continuous_ = nullptr;
  QColor selected_colour_{255, 255, 255};
  QColor unselected_colour_{120, 128, 142};
};

}  // namespace zelt::gui
