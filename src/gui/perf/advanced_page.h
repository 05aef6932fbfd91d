#pragma once
// Page 2, the advanced page: the seven DPI level rows (caption, current-level mark, colour
// swatch, slider, value), the DPI count list, the AIM row, the fire key settings and the desktop
// pointer settings. What the DPI, AIM and fire key controls show is their models'; the pointer
// controls show the pointer settings editor. Each user action is one call.

#include <QObject>
#include <functional>

#include "app/editor_models.h"
#include "perf/pointer_settings_editor.h"
#include "util/user_message.h"

class QWidget;

namespace zelt::gui {

class SkinPicture;
class SkinSlider;

class AdvancedPage : public QObject {
  Q_OBJECT
 public:
  // `pointer` may be null: the pointer controls then stay at their middle and take no input.
  AdvancedPage(QWidget* page, EditorModels& models, PointerSettingsEditor* pointer,
               std::function<void(const UserMessage&)> message);

  // The DPI and AIM sliders' last position follows DPI_Count: their maximum, and the length of
  // their track, along which each position stands where a release snaps to it.
  void SetDpiSliders(int maximum, int track);
  // The pointer controls show the pointer settings editor's state (at each of its changes).
  void ShowPointerSettings();

 private:
  PointerSettingsEditor* pointer_;
  std::array<SkinSlider*, 3> pointer_sliders_{};
  SkinPicture* precision_ = nullptr;
  SkinPicture* one_screen_ = nullptr;
  PointerSettingsEditor::Subscription pointer_shown_;
};

}  // namespace zelt::gui
