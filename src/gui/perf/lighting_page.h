#pragma once
// Page 3, the lighting page: LED on and off, the two button combinations that switch lighting,
// brightness, the seven modes, the LED count and speed marks and the speed slider.

#include <QObject>
#include <array>
#include <functional>

#include "app/app_state.h"
#include "perf/lighting_editor.h"

class QWidget;

namespace zelt::gui {

class SkinPicture;
class SkinSlider;

class LightingPage : public QObject {
  Q_OBJECT
 public:
  LightingPage(QWidget* page, AppState& state);
  void Refresh();

 private:
  // A radio picture that makes one call on the editor when pressed and shows whether it is on.
  struct Option {
    SkinPicture* picture;
    std::function<bool(const LightingEditor&)> on;
  };
  void AddOption(QWidget* page, const QString& name, std::function<void(LightingEditor&)> choose,
                 std::function<bool(const LightingEditor&)> on);

  AppState& state_;
  std::vector<Option> options_;
  std::array<SkinPicture*, 10> count_marks_{};
  std::array<SkinPicture*, 8> step_marks_{};
  SkinSlider* speed_ = nullptr;
};

}  // namespace zelt::gui
