#include "gui/keys/key_page.h"

#include <QLabel>

#include "app/language_pass.h"
#include "app/page_views.h"
#include "gui/keys/key_function_menu.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"

namespace zelt::gui {
namespace {
constexpr int kButtons = static_cast<int>(kButtonCount);
}  // namespace

KeyPage::KeyPage(QWidget* page, AppState& state, ConfigFlows& flows)
    : QObject(page), state_(state), flows_(flows) {
  for (int button = 1; button <= kButtons; ++button) {
    auto* picture = new SkinPicture(QString("Img_Key%1").arg(button), page);
    keys_[button - 1] =
        new SkinLabel(QString("Key%1").arg(button), picture, {"KeyS_01", "KeyS_02", ""}, page);
  }
  menu_ = new KeyFunctionMenu(page->window(), state_.settings);
  for (SkinLabel* key : keys_) {
    connect(key, &SkinLabel::clicked, this,
            [this, key] { menu_->OpenFor(*key, key_mode_ == 2 && state_.settings.gd_enable); });
  }
  for (int option = 1; option <= 3; ++option) {
    auto* picture = new SkinPicture(QString("Img_ComboKey%1").arg(option), page);
    picture->SetPicture("CbS_D");
    switch_pictures_[option - 1] = picture;
    auto* label = new QLabel(page);
    label->setObjectName(QString("IB_ComboKey%1").arg(option));
    switch_labels_[option - 1] = label;
  }
}

void KeyPage::ShowKeyMode(int key_mode) {
  key_mode_ = key_mode;
  Refresh();
}

void KeyPage::Refresh() {
  const ButtonEditor& buttons = state_.editors.buttons;
  for (int button = 1; button <= kButtons; ++button) {
    keys_[button - 1]->setText(
        QString::fromStdString(flows_.CaptionOf(buttons.code(key_mode_, button))));
  }
  for (int option = 0; option < 3; ++option) {
    switch_pictures_[option]->SetPicture(BitSet(buttons.switch_methods(), option) ? "CbS_E"
                                                                                  : "CbS_D");
  }
  // The gun-key option belongs to the gaming page with the gun display on.
  const bool gun_option = key_mode_ == 2 && state_.settings.gd_enable;
  switch_pictures_[2]->setVisible(gun_option);
  switch_labels_[2]->setVisible(gun_option);
}

void KeyPage::CloseMenus() { menu_->Close(); }

void KeyPage::ApplySkin(const SkinLayout& skin) { menu_->ApplySkin(skin); }

void KeyPage::RetranslateLabels(const Language& language) {
  menu_->ApplyLanguage(language);
  for (SkinLabel* key : keys_) {
    key->setText(QString::fromStdString(RetranslateKeyLabel(key->text().toStdString(), language)));
  }
}

}  // namespace zelt::gui
