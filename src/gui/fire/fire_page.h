#pragma once
// Page 5, the fire page: the seven gun key pictures, the rows of the selected gun key with their
// fields, release switches and colour swatches, and Confirm and Cancel. What each control shows
// is the fire page model's; each user action is one call on it or on the fire page flows.

#include <QObject>
#include <QString>
#include <array>
#include <string_view>

#include "app/fire_page_flows.h"
#include "app/page_models.h"
#include "app/skin_layout.h"
#include "fire/fire_page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zelt::gui {

class SkinLabel;
class SkinPicture;

class FirePageView : public QObject {
  Q_OBJECT
 public:
  FirePageView(QWidget* page, const PageModels& models);

  // The key function menu's Fire Macro entry: the fire area is read on the first opening and gun
  // key 1 is shown. The window shows the page afterwards.
  void Open();
  // Every control shows the model again, captions in the current language.
  void Show();
  // The skin's background and border of the row fields.
  void ApplySkin(const SkinLayout& skin);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct RowControls {
    std::array<QLineEdit*, kFireFieldCount> fields{};
    SkinPicture* release = nullptr;
    QLabel* release_label = nullptr;
    QFrame* swatch = nullptr;
    SkinPicture* colour_button = nullptr;
  };

  void BuildGunKeys(QWidget* page);
  void BuildRows(QWidget* page);
  void BuildCommands(QWidget* page);
  void ChooseColour(int row);
  QString Text(std::string_view string_id) const;

  FirePage& model_;
  FirePage::Subscription shown_model_;
  FirePageFlows& flows_;
  // Whose button the gun key is confirmed for.
  ButtonModel& buttons_;
  const StringTable& texts_;
  std::array<SkinPicture*, kGunKeyCount> gun_pictures_{};
  std::array<QLabel*, kGunKeyCount> gun_buttons_{};
  std::array<QRadioButton*, kGunKeyCount> gun_radios_{};
  std::array<SkinPicture*, kGunModeImages> mode_images_{};
  std::array<RowControls, kMaxGunRows> rows_{};
  std::array<QLabel*, 7> column_titles_{};
  SkinLabel* confirm_ = nullptr;
  SkinLabel* cancel_ = nullptr;
};

}  // namespace zelt::gui
