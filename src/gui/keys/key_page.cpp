/*
 * Builds page 1's widgets on `page` and turns each click into one call. The nine button labels
 * pass themselves and their number to `open_menu`, and the combo key options and the two key mode
 * memory pictures call the button model. The constructor keeps no state of its own, because every
 * widget is a child of `page`.
 */
#include "gui/keys/key_page.h"

#include <QLabel>

#include "gui/click_filter.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"

namespace zelt::gui {
namespace {
// kButtonCount as an int, so it compares with the 1-based loop counters below.
constexpr int kButtons = static_cast<int>(kButtonCount);
}  // namespace

KeyPage::KeyPage(QWidget* page, EditorModels& models,
                 std::function<void(const QWidget& label, int number)> open_menu)
    : QObject(page) {
  for (int button = 1; button <= kButtons; ++button) {
    auto* picture = new SkinPicture(QString("Img_Key%1").arg(button), page);
    auto* key =
        new SkinLabel(QString("Key%1").arg(button), picture, {"KeyS_01", "KeyS_02", ""}, page);
    connect(key, &SkinLabel::clicked, this, [key, button, open_menu] { open_menu(*key, button); });
  }
  // The lambdas below capture this reference, so models.buttons must outlive the page's widgets.
  ButtonModel& buttons = models.buttons;
  for (int option = 1; option <= kKeyModeSwitchOptions; ++option) {
    auto* picture = new SkinPicture(QString("Img_ComboKey%1").arg(option), page);
    picture->SetPicture("CbS_D");
    connect(picture, &SkinPicture::pressed, this,
            [&buttons, option] { buttons.ComboKeyClick(option); });
    auto* label = new QLabel(page);
    label->setObjectName(QString("IB_ComboKey%1").arg(option));
    // The picture and its label call ComboKeyClick with the same option, so a click on either one
    // chooses it.
    ClickFilter::OnClick(label, [&buttons, option] { buttons.ComboKeyClick(option); });
  }
  // The key mode memory: the mouse starts in the last key mode used, or always in key mode 1.
  for (const bool kept : {true, false}) {
    auto* picture = new SkinPicture(kept ? "Img_SaveKeyMode" : "Img_NoSaveKeyMode", page);
    picture->SetPicture("RdS_D");
    picture->setCursor(Qt::PointingHandCursor);
    connect(picture, &SkinPicture::pressed, this,
            [&buttons, kept] { buttons.SetKeyModeKept(kept); });
  }
}

}  // namespace zelt::gui
