// The window on the offscreen platform against the virtual mouse: every control exists under its
// name, clicks reach the editors, the editors' state shows in the controls, pictures follow the
// pointer and the selection, and the language and page switches behave.

#include "gui/main_window.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_session.h"
#include "app/editor_models.h"
#include "app/page_navigation.h"
#include "config/builtin_images.h"
#include "emulator/virtual_mouse.h"
#include "emulator/virtual_mouse_faults.h"
#include "gui/app/engineer_page.h"
#include "gui/message_dialog.h"
#include "gui/single_instance.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "gui/skin_slider.h"
#include "perf/pointer_ini_store.h"
#include "util/runtime_folder.h"
#include "window_test_base.h"

using namespace zelt;
using namespace zelt::gui;

namespace {

// The mouse is listed, but this user may not open it, as without the udev rule.
class DeniedMouse final : public HidTransport {
 public:
  // Lists the interfaces of a real virtual mouse, so the device is found, but every Open fails
  // with kAccessDenied; the message text is what the window is expected to pass on in the access
  // test below.
  Result<std::vector<HidInterfaceInfo>> Enumerate() override { return mouse_.Enumerate(); }
  Result<std::unique_ptr<HidDevice>> Open(const std::string& path) override {
    return Error{"open " + path, "Permission denied; the udev rule is not installed",
                 ErrorKind::kAccessDenied};
  }

 private:
  // Built from built-in image 1 and used here only for its enumeration; no device is ever opened
  // from it.
  VirtualMouse mouse_{BuiltinImage(1)};
};

// Each family gets the suffixes 1 to 4, one per copy of the page chrome, e.g. {"Btn_Read_"} gives
// Btn_Read_1, Btn_Read_2, Btn_Read_3, Btn_Read_4.
QStringList Copies(const QStringList& families) {
  QStringList names;
  for (const QString& family : families) {
    for (int copy = 1; copy <= 4; ++copy) names << family + QString::number(copy);
  }
  return names;
}

// Fills the pattern's %1 with 1 to count, e.g. ("Key%1", 3) gives Key1, Key2, Key3; a count below
// 1 gives an empty list.
QStringList Numbered(const QString& pattern, int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names << pattern.arg(i);
  return names;
}

}  // namespace

// Each private slot is one test. init and cleanup give every test a new window that has already
// read the mouse, so no test sees another's edits. The helpers drive the window the way a user
// would: clicks, menu picks and slider releases.
class MainWindowTest : public WindowTestBase {
  Q_OBJECT

 private:
  // Dereferences the session's models without a check, so it is only usable while a session is
  // attached.
  EditorModels& Models() { return *State().models; }
  // Releases the mouse on a skinned slider `x` pixels from its ruler's left end.
  void ReleaseOn(const QString& slider, int x) {
    // A failed QVERIFY returns from this helper only; the calling test is already marked failed
    // but carries on.
    auto* control = Control<SkinSlider>(slider);
    QVERIFY(control);
    // The event is built in the slider's own coordinates, 11 pixels being the ruler's left end. A
    // negative x lands left of the ruler, and a large one lands past its right end; the tests
    // below use both to reach the first and last positions. No press is sent first, so the slider
    // must act on the release alone.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x + 11, 5),
                        control->mapToGlobal(QPointF(x + 11, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers synchronously, so the editor and the slider have their new values when
    // this returns.
    QApplication::sendEvent(control, &release);
  }
  // Picks a fixed function for a button through the menu: the button, the group, the entry.
  void PickFunction(const QString& button, const QString& group, const QString& entry) {
    // The first click must open the main panel; the group button then shows the entry. The entry's
    // click must close the panel again, which each check verifies step by step.
    Click(button);
    QVERIFY(Control("Pnl_Main")->isVisible());
    Control<QPushButton>(group)->click();
    QVERIFY(Control(entry)->isVisible());
    Control<QPushButton>(entry)->click();
    QVERIFY(!Control("Pnl_Main")->isVisible());
  }

  // Clicks the copy of a chrome button (Btn_Main_, Btn_Read_, ...) on the page shown.
  void ClickChrome(const QString& family) {
    // Page widgets are named gbPage1 to gbPage6, and the chrome copies carry the same last digit.
    // On gbPage2, ClickChrome("Btn_Adv_") clicks Btn_Adv_2.
    const QString page = window_->CurrentPage()->objectName();
    Click(family + page.right(1));
  }
  // Where a control the models name shows something other than its model's published state,
  // read by the control's kind as the window fills it; empty when every control agrees. Colours
  // and controls the skin hides are the skin's and are left out.
  QStringList ControlsThatDifferFromTheirModels() {
    // Collects one "name: what" line per disagreement, so a failing test lists every control that
    // is off rather than stopping at the first.
    QStringList differ;
    // Visits every control the models publish. Names the window does not have are skipped at the
    // next check, so models may name more than this window shows.
    ForEachControl(Models(), [&](std::string_view model_name, const ControlState& state) {
      const QString name = QString::fromStdString(std::string(model_name));
      QWidget* control = window_->findChild<QWidget*>(name);
      if (!control) return;
      const QString text = QString::fromStdString(state.text);
      QStringList items;
      for (const std::string& item : state.items) items << QString::fromStdString(item);
      auto expect = [&](bool agrees, const QString& what) {
        if (!agrees) differ << name + ": " + what;
      };
      // The first cast that matches decides how the control is read. A class that is several of
      // these kinds is checked only as the earliest one in this chain.
      if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        expect(shown == items, "entries");
        // An unset selection stands for no current entry, which a combo box reports as index -1.
        expect(combo->currentIndex() == state.selected.value_or(-1), "selected entry");
        // The text is compared only for editable combo boxes with no selected entry, since only
        // then can it differ from the entries.
        if (!state.selected && combo->isEditable()) expect(combo->currentText() == text, "text");
      } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        expect(edit->text() == text, "text " + edit->text() + " for " + text);
      } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        expect(shown == items, "rows");
      } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->isCheckable()) {
          // Any non-zero model value counts as checked.
          expect(button->isChecked() == (state.value != 0), "checked");
        } else if (!text.isEmpty()) {
          // Plain buttons are compared only when the model gives a caption, so the skin may
          // caption the rest.
          expect(button->text() == text, "caption " + button->text() + " for " + text);
        }
      } else if (auto* slider = qobject_cast<SkinSlider*>(control)) {
        expect(slider->value() == state.value, "position");
      } else if (auto* picture = qobject_cast<SkinPicture*>(control)) {
        // An empty picture name leaves the picture to the skin.
        if (!state.picture.empty()) {
          expect(picture->picture() == QString::fromStdString(state.picture),
                 "picture " + picture->picture());
        }
      } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // Skinned labels are always compared, so an empty model text requires an empty caption.
        // Plain labels are compared only when the model has text.
        if (!text.isEmpty() || qobject_cast<SkinLabel*>(label)) {
          expect(label->text() == text, "caption " + label->text() + " for " + text);
        }
      }
      // Every kind, including controls no branch above matched, is also checked for being enabled
      // exactly when the model says so.
      expect(control->testAttribute(Qt::WA_Disabled) == !state.enabled, "enabled");
      // Only a model's hidden state is enforced. isHidden reports the control's own hidden flag,
      // so a control on a page that is not shown still counts as not hidden.
      if (!state.shown) expect(control->isHidden(), "shown");
    });
    return differ;
  }

 private slots:
  // Each test starts from fresh options and a finished first read.
  void init() { StartAndRead(FreshOptions()); }
  // Drops the window, and with it the session, so the next test's init builds everything anew.
  void cleanup() { window_.reset(); }

  void WindowHasTheCaptionSizeAndEveryNamedControl() {
    // Caption and client size are fixed values the skin layout is expected to produce.
    QCOMPARE(window_->windowTitle(), QString("ZELT507K Gaming Mouse v1.0"));
    QCOMPARE(window_->size(), QSize(1031, 661));
    QStringList names =
        Copies({"Btn_Confirm_",  "Btn_Apply_",  "Btn_Read_",   "Btn_Confirm1_", "Btn_Confirm2_",
                "Btn_Confirm3_", "Btn_Save_",   "Btn_Load_",   "Btn_Main_",     "Btn_Second_",
                "Btn_Adv_",      "Btn_Breath_", "Btn_Macro_",  "Btn_Engineer_", "Btn_Lang1_",
                "Btn_Lang2_",    "Btn_Lang3_",  "Btn_Exit_",   "Btn_Mini_",     "Btn_Web_",
                "Img_Web_",      "Img_Apply_",  "Disable_All_"});
    // Page chrome such as page frames, backgrounds and page pictures comes once per page number,
    // not in the four chrome copies.
    names << Numbered("gbPage%1", 6) << Numbered("Img_Base_%1", 5) << Numbered("Img_P%1", 5);
    // Page 1.
    names << Numbered("Key%1", 9) << Numbered("Img_Key%1", 9) << Numbered("IB_ComboKey%1", 3)
          << Numbered("Img_ComboKey%1", 3);
    // Page 2.
    names << Numbered("slider_DPI%1", 7) << Numbered("lbl_DPI%1", 7) << Numbered("lbl_DPI%1Col", 7)
          << Numbered("Img_DPI%1", 7) << Numbered("lbl_DPI%1Value", 7)
          << QStringList{"cbb_DPICount",     "slider_AIMKey",    "Edt_Repeat1", "Edt_DelayTime1",
                         "Img_FireContinue", "lbl_FireContinue", "slider_Spd",  "slider_DbSpd",
                         "slider_SrcSpd",    "Img_IsControl",    "Img_IsScreen"};
    // Page 3.
    names << Numbered("Img_MCULEDNum_%1", 10) << Numbered("Img_MCULEDStep_%1", 8)
          << Numbered("Img_MCULEDMode%1", 7) << Numbered("Img_RBLEDMode%1", 7)
          << QStringList{"Img_LEDOn", "Img_LEDOff", "slider_Breath_Speed", "LED_Mode_Lable"};
    // Page 6.
    names << Numbered("btn_Key1%1", 9).replaceInStrings("btn_Key1", "btn_Key10")
          << Numbered("cb_CPI%1", 7) << Numbered("edt_CPI%1R", 7) << Numbered("edt_YOffset%1", 9)
          << Numbered("cb_Mode%1", 7)
          << QStringList{"cb_CPIStep",         "cb_CurrentCPI",     "cb_SensorOri",  "edt_VendorID",
                         "edt_ProductID",      "rb_MCULED",         "rb_LEDOn",      "cb_FireCount",
                         "edt_FireTime",       "cb_IsFireContinue", "btn_TestKeys",  "Btn_Default",
                         "Btn_ImportGunMacro", "lbl_Content",       "Img_Logo4",     "Btn_Close",
                         "ts_Engineer",        "cb_KeyMode",        "cb_AIMKeyValue"};
    // The engineer buttons are listed as btn_Key101 to btn_Key109. Numbered gives btn_Key11 to
    // btn_Key19, and replacing the prefix btn_Key1 with btn_Key10 turns btn_Key13 into btn_Key103.
    // The failure message is the missing name.
    for (const QString& name : names) QVERIFY2(Control(name), qPrintable(name));
  }

  void ReadShowsTheEditorsInEveryPage() {
    const ButtonEditor& buttons = State().editors.buttons;
    // Captions are checked for the key mode the read left current, not a fixed one.
    const int mode = State().editors.buttons.key_mode();
    for (int button = 1; button <= 9; ++button) {
      const QString caption =
          QString::fromStdString(window_->session().flows().CaptionOf(buttons.code(mode, button)));
      QCOMPARE(Control<QLabel>(QString("Key%1").arg(button))->text(), caption);
    }
    const DpiLevelsEditor& dpi = State().editors.dpi;
    QCOMPARE(Control<QComboBox>("cbb_DPICount")->currentText(), QString::number(dpi.count()));
    // Slider positions are value indices times 100, so index 5 shows as 500.
    QCOMPARE(Control<SkinSlider>("slider_DPI3")->value(), dpi.value_index(2) * 100);
    // current_level is zero-based and the pictures one-based, so level 0 marks Img_DPI1 with
    // CbS_E.
    QCOMPARE(Control<SkinPicture>(QString("Img_DPI%1").arg(dpi.current_level() + 1))->picture(),
             QString("CbS_E"));
    // The engineer page's step combo shows the same level count as the advanced page's.
    QCOMPARE(Control<QComboBox>("cb_CPIStep")->currentText(), QString::number(dpi.count()));
  }

  void KeyLabelsOpenTheFunctionMenuAndABackgroundClickClosesIt() {
    auto* menu = Control<QFrame>("Pnl_Main");
    QVERIFY(!menu->isVisible());
    // Key2 is chosen so the panel opens from the right-hand column.
    auto* key = Control<QLabel>("Key2");  // a label in the right-hand column
    Click("Key2");
    QVERIFY(menu->isVisible());
    // The panel stands where the function menu model placed it, with a corner at the label's
    // middle.
    const MenuRect& placed = Models().menu.menu_rect();
    QCOMPARE(menu->geometry(), QRect(placed.left, placed.top, placed.width, placed.height));
    const QPoint middle(key->x() + key->width() / 2, key->y() + key->height() / 2);
    // The panel has a corner at the label's middle: either its left or its right edge, and either
    // its top or its bottom edge, passes through that point.
    QVERIFY(menu->x() == middle.x() || menu->x() + menu->width() == middle.x());
    QVERIFY(menu->y() == middle.y() || menu->y() + menu->height() == middle.y());
    // The group entry of the function menu carries a leading " * " marker.
    QVERIFY(Control<QPushButton>("Key_Standard")->text().startsWith(" * "));
    // isVisibleTo checks every ancestor up to the window, so an entry inside a shown menu still
    // counts as hidden here.
    QVERIFY(!Control("Key_FireMacro")->isVisibleTo(window_.get()));
    Control<QPushButton>("Key_Standard")->click();
    QVERIFY(Control("Pnl_MseKey")->isVisible());
    // A click on the page background closes the main panel and its open submenu together.
    Click("Img_Base_1");
    QVERIFY(!menu->isVisible());
    QVERIFY(!Control("Pnl_MseKey")->isVisible());
  }

  void ModelChangesShowInTheControls() {
    // The editors are changed directly, so nothing reaches the controls until Refresh republishes
    // the models.
    State().editors.dpi.SetValueIndex(2, 5);
    State().editors.lighting.SetLedCount(6);
    Models().Refresh();
    // Value index 5 gives slider position 500, combo index 5 and caption Str305 in the current
    // language.
    QCOMPARE(Control<SkinSlider>("slider_DPI3")->value(), 500);
    QCOMPARE(Control<QLabel>("lbl_DPI3Value")->text(),
             QString::fromStdString(window_->language().Text("Str305")));
    QCOMPARE(Control<QComboBox>("cb_CPI3")->currentIndex(), 5);
    QCOMPARE(Control<SkinPicture>("Img_MCULEDNum_3")->picture(), QString("Bar1_E"));
  }

  void PageButtonsSwitchPagesAndMarkTheCurrentOne() {
    // Btn_Adv_1 shows page 2. From then on the chrome copies of page 2 end in 2, which is why the
    // next click is Btn_Second_2.
    Click("Btn_Adv_1");
    QVERIFY(Control("gbPage2")->isVisible());
    QVERIFY(!Control("gbPage1")->isVisible());
    // Every copy of the page pictures follows the current page: SetS_03 marks it and SetS_01 marks
    // the others.
    for (int copy = 1; copy <= 4; ++copy) {
      QCOMPARE(Control<SkinPicture>(QString("Img_Adv_%1").arg(copy))->picture(),
               QString("SetS_03"));
      QCOMPARE(Control<SkinPicture>(QString("Img_Main_%1").arg(copy))->picture(),
               QString("SetS_01"));
    }
    // The two office and gaming page buttons both show page 1 but switch the key mode, to 2 and to
    // 1.
    Click("Btn_Second_2");
    QVERIFY(Control("gbPage1")->isVisible());
    QCOMPARE(State().editors.buttons.key_mode(), 2);
    Click("Btn_Main_1");
    QCOMPARE(State().editors.buttons.key_mode(), 1);
    Click("Btn_Macro_1");
    QVERIFY(Control("gbPage4")->isVisible());
  }

  // The net of the per-model repaint: after each action, on any page, every control a model
  // names shows what that model publishes, whichever model the action changed and whichever
  // others follow it (key mode -> menu, unlock -> lighting, LED kind -> swatches, a read or a
  // gun key -> captions, the language -> every caption).
  void EveryControlShowsItsModelAfterEachAction() {
    // The actions run in this order on one window, and each starts from the state the previous one
    // left. ClickChrome, for instance, reads the page shown at that moment.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"office function from the menu",
         [this] { PickFunction("Key3", "Key_Standard", "Key_Right"); }},
        {"menu opened on a gaming button",
         [this] {
           ClickChrome("Btn_Second_");
           Click("Key2");
         }},
        {"menu closed by the background", [this] { Click("Img_Base_1"); }},
        {"key mode option", [this] { Click("IB_ComboKey2"); }},
        {"DPI count and level",
         [this] {
           ClickChrome("Btn_Adv_");
           auto* count = Control<QComboBox>("cbb_DPICount");
           count->setCurrentIndex(2);
           // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so
           // the signal is emitted by hand to reach the window's handler.
           emit count->activated(2);
           Click("Img_DPI2");
           ReleaseOn("slider_DPI1", 60);
         }},
        {"fire key option", [this] { Click("Img_FireContinue"); }},
        {"LED off and a step",
         [this] {
           ClickChrome("Btn_Breath_");
           Click("Img_LEDOff");
           Click("Img_MCULEDStep_3");
         }},
        {"macro page", [this] { ClickChrome("Btn_Macro_"); }},
        {"fire page confirmed on a gaming button",
         [this] {
           ClickChrome("Btn_Second_");
           Click("Key5");
           // The menu opened by Key5 is closed through its model before the fire page opens.
           Models().menu.CloseMenus();
           window_->OpenFirePage();
           Click("Btn_FireConfirm");
         }},
        {"engineer page unlocked and edited",
         [this] {
           window_->OpenEngineerPage();
           auto* vendor = Control<QLineEdit>("edt_VendorID");
           vendor->clear();
           QTest::keyClicks(vendor, "77");
           auto* orientation = Control<QComboBox>("cb_SensorOri");
           // Only activated is emitted, with no setCurrentIndex, so the control's index is
           // whatever the window sets from the model.
           emit orientation->activated(1);
         }},
        {"engineer button's menu",
         [this] { PickFunction("btn_Key103", "Key_Standard", "Key_Left"); }},
        {"gun key added",
         [this] {
           Control<QComboBox>("cb_GunStartIndex")->setCurrentIndex(1);
           Control<QPushButton>("Btn_AddGun")->click();
         }},
        {"the read button's flow", [this] { window_->session().flows().BtnReadClick(); }},
        {"language switched",
         [this] {
           ClickChrome("Btn_Adv_");
           ClickChrome("Btn_Lang2_");
         }},
        {"reset to image 2", [this] { ClickChrome("Btn_Confirm2_"); }},
        {"office page again", [this] { ClickChrome("Btn_Main_"); }},
    };
    // The freshly read window must already agree with every model before any action.
    QVERIFY(ControlsThatDifferFromTheirModels().isEmpty());
    for (const auto& [name, action] : actions) {
      action();
      QStringList differ = ControlsThatDifferFromTheirModels();
      const NavigationViewState& navigation = window_->session().navigation().view();
      // The page the navigation model publishes must be the page widget shown, e.g. shown_page 2
      // against gbPage2.
      if (window_->CurrentPage()->objectName() != QString("gbPage%1").arg(navigation.shown_page)) {
        differ << "the page shown";
      }
      // The failure names the action that broke agreement, followed by every disagreement found
      // after it.
      if (!differ.isEmpty()) QFAIL(qPrintable(QString(name) + ": " + differ.join("; ")));
    }
  }

  void PicturesFollowThePointer() {
    Click("Btn_Adv_1");
    // Btn_Main_2 is the office button copy on page 2, which was just shown.
    auto* office = Control<SkinLabel>("Btn_Main_2");
    // The local, window and global positions are all (2, 2); only the event's arrival matters to
    // the controls.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(office, &enter);
    // Pointing at a page button that is not current shows SetS_02, and leaving restores SetS_01.
    // The current page's SetS_03 is untouched meanwhile.
    QCOMPARE(Control<SkinPicture>("Img_Main_2")->picture(), QString("SetS_02"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(office, &leave);
    QCOMPARE(Control<SkinPicture>("Img_Main_2")->picture(), QString("SetS_01"));
    QCOMPARE(Control<SkinPicture>("Img_Adv_2")->picture(), QString("SetS_03"));
    // A command button swaps between its normal and pointer-over pictures only.
    QApplication::sendEvent(Control("Btn_Apply_2"), &enter);
    // The same enter event is reused on another control, since sendEvent does not consume it.
    QCOMPARE(Control<SkinPicture>("Img_Apply_2")->picture(), QString("BtnS_02"));
  }

  void PageButtonCaptionsRollUnderThePointerWhenRollingIsOn() {
    auto* macro = Control<QLabel>("Btn_Macro_1");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(macro, &enter);
    // 450 ms is waited so a roll would have shown had rolling been on.
    QTest::qWait(450);
    QCOMPARE(macro->text(), QString("Macro"));  // TR_Enable is 0 in the built-in settings
    QApplication::sendEvent(macro, &leave);
    // The setting is read at each enter, so changing it between events switches rolling on for the
    // next pointer-over.
    State().settings.tr_enable = true;
    QApplication::sendEvent(macro, &enter);
    // QTRY_COMPARE polls until the rolling timer has shifted the caption one step: the first
    // letter moves behind the padding.
    QTRY_COMPARE(macro->text(), QString("acro    M"));
    QApplication::sendEvent(macro, &leave);
    // Leaving restores the caption at once, without waiting on the timer.
    QCOMPARE(macro->text(), QString("Macro"));
  }

  void ClicksOnTheAdvancedAndLightingPagesReachTheEditors() {
    Click("Btn_Adv_1");
    Click("Img_DPI1");
    // Img_DPI1 selects level 0, the picture numbers being one-based.
    QCOMPARE(State().editors.dpi.current_level(), 0);
    QCOMPARE(Control<SkinPicture>("Img_DPI1")->picture(), QString("CbS_E"));
    auto* count = Control<QComboBox>("cbb_DPICount");
    count->setCurrentIndex(1);
    // Count combo entries start at two levels: entry 1 gives 3 here, and entry 5 gives 7 on the
    // engineer page.
    emit count->activated(1);
    QCOMPARE(State().editors.dpi.count(), 3);
    // The fire option is compared against its state before the click, so the check holds whichever
    // state the read left.
    const bool continuous = State().editors.fire_key.continuous();
    Click("Img_FireContinue");
    QCOMPARE(State().editors.fire_key.continuous(), !continuous);

    Click("Btn_Breath_2");
    Click("Img_LEDOff");
    QVERIFY(!State().editors.lighting.led_on());
    QCOMPARE(Control<SkinPicture>("Img_LEDOff")->picture(), QString("RdS_E"));
    Click("Img_MCULEDStep_4");
    // Step pictures are one-based and steps zero-based. The speed slider runs the other way: step
    // 3 stands at 400, and a release left of the ruler gives step 7 in the lighting test.
    QCOMPARE(State().editors.lighting.step(), 3);
    QCOMPARE(Control<SkinSlider>("slider_Breath_Speed")->value(), 400);
  }

  void ApplyWritesTheChangeToTheMouse() {
    // The mouse's memory is copied before the change so any written byte shows as a difference.
    const DataBuf before = window_->session().virtual_mouse()->memory();
    Click("Btn_Breath_3");
    // The LED is switched to the opposite of its current state, so there is always a change to
    // write.
    Click(State().editors.lighting.led_on() ? "Img_LEDOff" : "Img_LEDOn");
    Click("Btn_Apply_3");
    // QTRY_VERIFY waits because the write to the mouse completes after the click returns.
    QTRY_VERIFY(window_->session().virtual_mouse()->memory() != before);
  }

  void AWriteTheMouseDoesNotKeepShowsFail() {
    VirtualMouse& mouse = *window_->session().virtual_mouse();
    // The fault spec makes the virtual mouse hold the bytes in the range it names, so the apply's
    // write does not stay.
    const auto faults = ParseVirtualMouseFaults("stuck=0x00-0xFE");
    QVERIFY(faults);
    mouse.set_faults(*faults);
    const DataBuf before = mouse.memory();
    Click("Btn_Breath_3");
    Click(State().editors.lighting.led_on() ? "Img_LEDOff" : "Img_LEDOn");
    Click("Btn_Apply_3");
    // Str109 is the message key for the failed write, and the dialog shows it as "Fail".
    QTRY_COMPARE(window_->last_message(), QString("Str109"));
    bool shown = false;
    for (auto* dialog : window_->findChildren<MessageDialog*>()) {
      for (auto* label : dialog->findChildren<QLabel*>()) shown = shown || label->text() == "Fail";
    }
    QVERIFY(shown);
    // The held bytes leave the mouse's memory as it was before the apply.
    QCOMPARE(mouse.memory(), before);
  }

  void AQuestionIsAnsweredWithItsYesOrNoButton() {
    // Runs once for each answer, No first.
    for (const bool yes : {false, true}) {
      QString asked;
      // AskYesNo blocks in the box's own event loop, so the answer is queued to run inside that
      // loop. A failing QVERIFY there returns only from the lambda.
      QTimer::singleShot(0, [&] {
        auto* box = window_->findChild<QMessageBox*>("QuestionBox");
        QVERIFY(box);
        asked = box->text();
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
      });
      QCOMPARE(window_->AskYesNo("p.bin did not pass the checks of a profile"), yes);
      QCOMPARE(asked, QString("p.bin did not pass the checks of a profile"));
    }
  }

  void ChoosingAFunctionInTheMenuAssignsItThroughTheModel() {
    PickFunction("Key4", "Key_Standard", "Key_Right");
    // Key_Right stores code 010200 for button 4 in the current key mode, and the label shows its
    // caption Str211.
    QCOMPARE(State().editors.buttons.code(State().editors.buttons.key_mode(), 4),
             std::string("010200"));
    QCOMPARE(Control<QLabel>("Key4")->text(), Text("Str211"));
    // The special keys' DPI entry opens its own submenu beside them.
    Click("Key5");
    Control<QPushButton>("Key_Special")->click();
    Control<QPushButton>("Key_CPIKey")->click();
    // The DPI key entry opens the Pnl_CPIKey submenu instead of assigning a function at once.
    QVERIFY(Control("Pnl_CPIKey")->isVisible());
    Control<QPushButton>("Key_CPII")->click();
    QCOMPARE(Control<QLabel>("Key5")->text(), Text("Str232"));
  }

  void TheLastLeftClickStaysAndTheMessageSaysSo() {
    const int mode = State().editors.buttons.key_mode();
    // Precondition: button 1 holds the only left click in this key mode.
    for (int button = 2; button <= 9; ++button) {
      QVERIFY(State().editors.buttons.code(mode, button) != "010100");
    }
    PickFunction("Key1", "Key_Standard", "Key_Right");
    QCOMPARE(window_->last_message(), QString("Str108"));
    // The refusal keeps 010100 on button 1, shows message Str108 and leaves the caption at Str210.
    QCOMPARE(State().editors.buttons.code(mode, 1), std::string("010100"));
    QCOMPARE(Control<QLabel>("Key1")->text(), Text("Str210"));
  }

  void KeyModeOptionsAndTheAimSliderGoThroughTheButtonModel() {
    // The option's click changes the key-mode switch byte; it is compared as a whole against its
    // old value.
    const std::uint8_t before = State().editors.buttons.switch_methods();
    Click("IB_ComboKey2");
    QVERIFY(State().editors.buttons.switch_methods() != before);
    QCOMPARE(Control<SkinPicture>("Img_ComboKey2")->picture(),
             QString::fromStdString(Models().Control("Img_ComboKey2").picture));
    Click("Btn_Adv_1");
    ReleaseOn("slider_AIMKey", 100);
    // With an AIM button present the release is accepted and nothing more is checked here.
    if (Models().buttons.HasAimButton()) return;
    QCOMPARE(window_->last_message(), QString(ButtonModel::kNoAimKeyText));
    // Without an AIM button the release is refused with kNoAimKeyText, and the slider returns to
    // 0.
    QCOMPARE(Control<SkinSlider>("slider_AIMKey")->value(), 0);
  }

  // With twelve positions (the 8000 chip), every position of the AIM and DPI sliders stands
  // where a release snaps to it, up to the last, 8000.
  void SliderPositionsStandWhereTheirReleasesSnap() {
    // The fixture's window is replaced so the session starts with twelve DPI positions.
    window_.reset();
    SessionOptions options = FreshOptions();
    Settings settings = LoadSettings(std::nullopt);
    settings.dpi_count = 12;
    options.settings = settings;
    StartAndRead(options);
    // Giving Key6 the AIM function makes the AIM slider accept releases.
    PickFunction("Key6", "Key_Special", "Key_AIMKey");
    Click("Btn_Adv_1");
    for (const char* name : {"slider_AIMKey", "slider_DPI1"}) {
      auto* slider = Control<SkinSlider>(name);
      QVERIFY(slider);
      // Twelve positions at 100 apiece run from 0 to 1100.
      QCOMPARE(slider->maximum(), 1100);
      for (int position = 0; position < 12; ++position) {
        // XOf maps a value to its pixel, and a release there must snap back to the same position:
        // position 7 at XOf(700) gives index 7 and value 700.
        ReleaseOn(name, slider->XOf(position * 100));
        const int index = QString(name) == "slider_AIMKey" ? State().editors.buttons.aim_dpi_index()
                                                           : State().editors.dpi.value_index(0);
        QCOMPARE(index, position);
        QCOMPARE(slider->value(), position * 100);
      }
    }
    // After the loop both sliders stand on the last position, index 11. The caption shows Str311,
    // and button 6 in key mode 1 holds the AIM code with that index.
    QCOMPARE(Control<QLabel>("lbl_AIMKeyValue")->text(), Text("Str311"));
    QCOMPARE(State().editors.buttons.code(1, 6), std::string("0A0B00"));
  }

  void DpiSlidersCaptionsAndSwatchesGoThroughTheDpiModel() {
    Click("Btn_Adv_1");
    // A release past the end snaps to the last of the default positions, index 10. That gives
    // slider 1000, caption Str310 and combo index 10.
    ReleaseOn("slider_DPI2", 400);  // beyond the last tick
    QCOMPARE(int(State().editors.dpi.value_index(1)), 10);
    QCOMPARE(Control<SkinSlider>("slider_DPI2")->value(), 1000);
    QCOMPARE(Control<QLabel>("lbl_DPI2Value")->text(), Text("Str310"));
    QCOMPARE(Control<QComboBox>("cb_CPI2")->currentIndex(), 10);
    // A release left of the ruler snaps to index 0.
    ReleaseOn("slider_DPI2", -20);
    QCOMPARE(int(State().editors.dpi.value_index(1)), 0);

    const int count = State().editors.dpi.count();
    if (count < kDpiLevelCount) {
      // Clicking the first unused level's label adds it, e.g. from 3 levels lbl_DPI4 makes 4. The
      // count combo follows.
      Click(QString("lbl_DPI%1").arg(count + 1));
      QCOMPARE(State().editors.dpi.count(), count + 1);
      QCOMPARE(Control<QComboBox>("cbb_DPICount")->currentText(), QString::number(count + 1));
    }

    // The swatch opens the colour dialog for the flowing LED only; its choice reaches the level.
    window_->OpenEngineerPage();
    QVERIFY(Models().lighting.ChooseKind(LightingFamily::kFlowing));
    window_->ShowPage(2);
    Click("lbl_DPI1Col");
    // The dialog is found by its object name while it stays open.
    auto* dialog = window_->findChild<QColorDialog*>("ColourDialog");
    QVERIFY(dialog);
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
    QCOMPARE(State().editors.dpi.colour(0), (RgbColour{10, 20, 30}));
    // The chosen colour's green part shows in level 1's G field.
    QCOMPARE(Control<QLineEdit>("edt_CPI1G")->text(), QString("20"));
  }

  void FireKeyFieldsGoThroughTheFireKeyModel() {
    Click("Btn_Adv_1");
    // The fire option is made non-continuous first, since the count field is only editable then.
    if (State().editors.fire_key.continuous()) Click("lbl_FireContinue");
    QVERIFY(!State().editors.fire_key.continuous());
    auto* count = Control<QLineEdit>("Edt_Repeat1");
    count->clear();
    QTest::keyClicks(count, "300");
    // Typing 300 clamps to 255, and the editor stores one less, 254.
    QCOMPARE(count->text(), QString("255"));
    QCOMPARE(int(State().editors.fire_key.count_entry()), 254);
    Click("Img_FireContinue");
    QVERIFY(State().editors.fire_key.continuous());
    // Continuous firing disables the count field.
    QVERIFY(!count->isEnabled());
  }

  void PointerSettingsAreWrittenAtOnceAndAgainWithEachApply() {
    // The editor must exist because the options give a pointer store path.
    PointerSettingsEditor* pointer = State().pointer_settings.get();
    QVERIFY(pointer);
    Click("Btn_Adv_1");
    ReleaseOn("slider_Spd", -20);
    // A release left of the ruler gives level 1 at slider position 0. The value is written to the
    // ini store at once, without an apply.
    QCOMPARE(pointer->level(PointerSlider::kSpeed), 1);
    QCOMPARE(Control<SkinSlider>("slider_Spd")->value(), 0);
    PointerIniStore store(PointerStore().toStdString());
    auto mouse = store.Read(PointerKey::kMouse);
    QVERIFY(static_cast<bool>(mouse));
    QCOMPARE(mouse->at(kMouseSensitivityValue), std::string("1"));
    const bool one_screen = pointer->state().scroll.one_screen;
    Click("Img_IsScreen");
    QCOMPARE(pointer->state().scroll.one_screen, !one_screen);
    // The scroll speed slider is enabled only when the one-screen option is off after the click,
    // i.e. when it was on before.
    QCOMPARE(Control("slider_SrcSpd")->isEnabled(), one_screen);

    // An apply carries the editor's values to the store again.
    QVERIFY(QFile::remove(PointerStore()));
    Click("Btn_Apply_2");
    QTRY_VERIFY(QFile::exists(PointerStore()));
  }

  void LightingPageFollowsTheKindAndItsEditsGoThroughTheModel() {
    window_->OpenEngineerPage();
    // The LED kind radio buttons sit on the unlocked engineer page.
    Control<QRadioButton>("rb_RBLED")->click();
    QCOMPARE(State().editors.lighting.kind(), LightingFamily::kTwoColour);
    window_->ShowPage(3);
    // Page 3 shows the two-colour mode pictures and hides the other kind's.
    QVERIFY(Control("Img_RBLEDMode1")->isVisible());
    QVERIFY(!Control("Img_MCULEDMode1")->isVisible());
    Click("Img_RBLEDMode3");
    // Mode pictures are one-based and modes zero-based, so Img_RBLEDMode3 gives mode 2. The
    // engineer combo follows it.
    QCOMPARE(State().editors.lighting.two_colour_mode(), 2);
    QCOMPARE(Control<QComboBox>("cb_RBLEDCurrentMode")->currentIndex(), 2);

    Control<QRadioButton>("rb_MCULED")->click();
    auto* number = Control<QLineEdit>("edt_MCULEDNum");
    number->clear();
    QTest::keyClicks(number, "14");
    // Typing 14 clamps the LED count to 13.
    QCOMPARE(number->text(), QString("13"));
    QCOMPARE(State().editors.lighting.led_count(), 13);
    ReleaseOn("slider_Breath_Speed", -40);
    QCOMPARE(State().editors.lighting.step(), 7);
    QCOMPARE(Control<QLineEdit>("edt_MCULEDCrtStep")->text(), QString("7"));
  }

  void EngineerFieldsAndButtonsGoThroughTheirModels() {
    // The engineer page starts locked, and its fields are disabled until it is opened.
    QVERIFY(!Models().engineer.unlocked());
    QVERIFY(!Control("cb_SensorOri")->isEnabled());
    window_->OpenEngineerPage();
    QVERIFY(Models().engineer.unlocked());
    auto* vendor = Control<QLineEdit>("edt_VendorID");
    vendor->clear();
    QTest::keyClicks(vendor, "300");
    // The vendor code clamps to 255, and the Y offset to -128 at its low end.
    QCOMPARE(vendor->text(), QString("255"));
    QCOMPARE(int(State().editors.engineer.vendor_code()), 255);
    auto* offset = Control<QLineEdit>("edt_YOffset3");
    offset->clear();
    QTest::keyClicks(offset, "-200");
    QCOMPARE(offset->text(), QString("-128"));
    auto* orientation = Control<QComboBox>("cb_SensorOri");
    orientation->setCurrentIndex(2);
    emit orientation->activated(2);
    QCOMPARE(State().editors.engineer.orientation_entry(), 2);
    auto* count = Control<QComboBox>("cb_CPIStep");
    // Only activated(5) is emitted, and the count becomes 7. The advanced page's count combo
    // follows.
    emit count->activated(5);
    QCOMPARE(State().editors.dpi.count(), 7);
    QCOMPARE(Control<QComboBox>("cbb_DPICount")->currentText(), QString("7"));

    // The engineer buttons open the same menu; its choice lands on key mode 2's button 4.
    PickFunction("btn_Key204", "Key_Standard", "Key_Left");
    QCOMPARE(State().editors.buttons.code(2, 4), std::string("010100"));
    QCOMPARE(Control<QPushButton>("btn_Key204")->text(), Text("Str210"));
  }

  void TheKeyTestCountsDownOnTheTestKeysButtonAndEnds() {
    window_->OpenEngineerPage();
    // The page is looked up by type so its key test can be ticked directly.
    auto* page = window_->findChild<EngineerPage*>();
    auto* button = Control<QPushButton>("btn_TestKeys");
    const QString caption = button->text();
    Click("btn_TestKeys");
    QVERIFY(page->key_test().running());
    QVERIFY(!button->isEnabled());
    // Ticks are driven by calling the timer handler, not by waiting. The first tick shows 5...,
    // and five more end the test, enabling the button and restoring its caption.
    page->key_test().TestTimerTimer();
    QCOMPARE(button->text(), QString("5..."));
    for (int tick = 0; tick < 5; ++tick) page->key_test().TestTimerTimer();
    QVERIFY(!page->key_test().running());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), caption);
  }

  void SwitchingLanguageTwiceEqualsOnce() {
    // Records every named widget's name, geometry, visibility within the window, caption and
    // picture. Sorting makes the comparison independent of child order.
    auto snapshot = [this] {
      QStringList lines;
      for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty()) continue;
        QString line = widget->objectName() + " " +
                       QString("%1,%2,%3,%4 ")
                           .arg(widget->x())
                           .arg(widget->y())
                           .arg(widget->width())
                           .arg(widget->height()) +
                       (widget->isVisibleTo(window_.get()) ? "shown " : "hidden ");
        if (auto* label = qobject_cast<QLabel*>(widget)) line += label->text();
        if (auto* picture = qobject_cast<SkinPicture*>(widget)) line += picture->picture();
        lines << line;
      }
      lines.sort();
      return lines;
    };
    const QString read_caption = Control<QLabel>("Btn_Read_1")->text();
    Click("Btn_Lang2_1");
    const QStringList once = snapshot();
    // Choosing the language already in use must leave every named widget exactly as the first
    // switch left it.
    Click("Btn_Lang2_1");
    QCOMPARE(snapshot(), once);
    QCOMPARE(window_->size(), QSize(1031, 661));
    QCOMPARE(Control<SkinPicture>("Img_Base_1")->picture(), QString("L2_BackGround"));
    // Every copy of the language pictures follows the current language, not only the shown page's
    // copy.
    QCOMPARE(Control<SkinPicture>("Img_Lang2_3")->picture(), QString("SetS_03"));
    QCOMPARE(Control<SkinPicture>("Img_Lang1_3")->picture(), QString("SetS_01"));
    Click("Btn_Lang3_1");
    QVERIFY(Control<QLabel>("Btn_Read_1")->text() != read_caption);
    // Captions are checked against the language now in use, not against fixed text.
    QCOMPARE(Control<QLabel>("Key1")->text(),
             QString::fromStdString(window_->language().Text("Str210")));
  }

  void EngineerPageUnlocksFromItsLogo() {
    window_->OpenEngineerPage();
    QVERIFY(Control("gbPage6")->isVisible());
    auto* tabs = Control<QTabWidget>("tc_Engineer");
    // Unlocking adds ts_Engineer to the engineer tabs, and indexOf gives -1 for a missing page.
    QVERIFY(tabs->indexOf(Control("ts_Engineer")) >= 0);
    QVERIFY(Control("Btn_Default")->isVisibleTo(window_.get()));
    QVERIFY(Control("cb_SensorOri")->isEnabled());
  }

  void AMouseThatMayNotBeOpenedIsExplainedInsteadOfCalledAbsent() {
    // The fixture's window is dropped before a new window is built on the denied transport.
    window_.reset();
    // The transport lives on this stack frame, so the window that uses it must go first, as at the
    // end.
    DeniedMouse denied;
    window_ = std::make_unique<MainWindow>();
    SessionOptions options;
    options.transport = &denied;
    options.virtual_time = true;
    options.pointer_store = PointerStore().toStdString();
    auto session = AppSession::Create(options, *window_);
    QVERIFY(static_cast<bool>(session));
    // The session is moved into the window, which then owns it.
    window_->Attach(std::move(*session));
    window_->show();
    // Waits up to the read timeout for the failed open to be reported as "no access".
    QTRY_COMPARE_WITH_TIMEOUT(window_->last_message(), QString("no access"), kReadTimeoutMs);
    QCOMPARE(State().connection, ConnectionState::kNoDevice);
    bool explained = false;
    for (auto* dialog : window_->findChildren<MessageDialog*>()) {
      for (auto* label : dialog->findChildren<QLabel*>()) {
        // The dialog must carry the transport's reason, so the user is told of the udev rule
        // instead of a missing mouse.
        explained = explained || label->text().contains("udev rule");
      }
    }
    QVERIFY(explained);
    window_.reset();  // before the transport it uses goes
  }

  void PageButtonsWithoutAMouseSayTheDeviceIsBeingSearched() {
    // Closing the device makes page switches refuse with Str020 and leaves page 1 shown.
    window_->session().link().CloseDevice();
    Click("Btn_Adv_1");
    QCOMPARE(window_->last_message(), QString("Str020"));
    QVERIFY(Control("gbPage1")->isVisible());
  }

  // Another local user makes the folder and the socket a start would use before the window ever
  // ran, in the shared temporary folder (no session runtime folder): the window still opens, and
  // the other user's socket is never taken for a running window.
  void AnotherUsersSocketNeverKeepsTheWindowFromOpening() {
    // Only root can fork a child that changes to another user.
    if (::geteuid() != 0) QSKIP("only root can act as another user");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    ::chmod(QFile::encodeName(tmp.path()).constData(), 01777);
    // The environment is saved, including whether each variable was set at all, so it can be
    // restored exactly at the end.
    const QByteArray old_tmp = qgetenv("TMPDIR"), old_runtime = qgetenv("XDG_RUNTIME_DIR");
    const bool had_tmp = qEnvironmentVariableIsSet("TMPDIR");
    const bool had_runtime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    // Letters and digits only, so the socket's name is the caption itself.
    const QString caption = QString("zelttest%1").arg(QCoreApplication::applicationPid());
    // Where a start would look: its folder in the temporary folder, and the shared folder itself.
    const std::string folder = QFile::encodeName(tmp.path()).toStdString() + "/zelt507k-0";
    // The two places a start would look, each holding the caption as its socket name.
    const std::string sockets[] = {
        folder + "/" + caption.toStdString(),
        QFile::encodeName(tmp.path()).toStdString() + "/" + caption.toStdString() + "-0"};
    // ready tells the parent the sockets are listening; done holds the child until the parent has
    // finished checking.
    int ready[2], done[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
    // The child changes its group before its user, because after giving up root it could no longer
    // change its group.
    const pid_t other = ::fork();
    if (other == 0) {
      // The other user: its folder, and a listening socket at each place.
      ::close(ready[0]);
      ::close(done[1]);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
      ::mkdir(folder.c_str(), 0755);
      for (const std::string& path : sockets) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // strncpy copies at most one byte less than the path field, so the zeroed address keeps a
        // terminating zero.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // The sockets are never closed, so they keep listening until the child exits. Exit codes 1
        // to 3 tell which step failed.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 8) != 0) {
          ::_exit(2);
        }
      }
      char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      (void)::read(done[0], &byte, 1);  // until the test has looked
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char byte = 0;
    // Blocks until the child reports its sockets ready.
    QCOMPARE(::read(ready[0], &byte, 1), static_cast<ssize_t>(1));
    {
      // The instance is scoped so it is gone before the child is released.
      SingleInstance instance(caption);
      // The other user's socket is not taken as a running window to hand over to, and listening
      // there is refused with a problem naming user 65534.
      QVERIFY(!instance.HandOverToRunning());
      QVERIFY(!instance.Listen());
      QVERIFY2(instance.problem().contains("belongs to user 65534"),
               qPrintable(instance.problem()));
    }
    ::close(done[1]);
    ::close(ready[0]);
    // A zero exit status shows the child reached the end without a failed step.
    int status = 0;
    ::waitpid(other, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    // Each variable is restored or removed to match how it was before the test.
    had_tmp ? qputenv("TMPDIR", old_tmp) : qunsetenv("TMPDIR");
    if (had_runtime) qputenv("XDG_RUNTIME_DIR", old_runtime);
  }

  void ASecondStartAsksTheFirstToComeToTheFront() {
    const QString caption = QString("zelt-test-%1").arg(QCoreApplication::applicationPid());
    // The caption includes the process id so parallel test runs do not meet.
    SingleInstance first(caption);
    QVERIFY(first.Listen());
    QSignalSpy raised(&first, &SingleInstance::raise_requested);
    SingleInstance second(caption);
    QVERIFY(second.HandOverToRunning());
    // The raise request may arrive before the spy is checked or later, so either an earlier
    // emission or one within 5 seconds passes.
    QVERIFY(raised.count() > 0 || raised.wait(5000));
    SingleInstance lonely(caption + "-nobody");
    // A caption nobody listens on finds no running instance.
    QVERIFY(!lonely.HandOverToRunning());
    // The socket is in the user's private runtime folder, not in the shared temporary folder.
    const auto folder = zelt::PrivateRuntimeFolder();
    QVERIFY(folder.ok());
    QCOMPARE(QFileInfo(first.path()).absolutePath(), QString::fromStdString(folder->string()));

    // The window asked for comes back from the task bar.
    window_->show();
    window_->showMinimized();
    QVERIFY(window_->isMinimized());
    // BringToFront must restore a minimized window, not only raise it.
    window_->BringToFront();
    QVERIFY(!window_->isMinimized());
    QVERIFY(window_->isVisible());
  }
};

// QTEST_MAIN builds the application and runs every private slot as a test, and the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
