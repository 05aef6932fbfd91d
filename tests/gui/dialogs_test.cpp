// The key and input dialogs over the window on the offscreen platform: the combination-key
// dialog opened from the function menu and its result on the button, the single-key dialog, the
// name and delay dialogs' fields, where the dialogs stand and what shapes them; and the key mode
// memory pictures of page 1 and the LED number labels of the lighting page.

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/app_session.h"
#include "app/editor_models.h"
#include "app/settings.h"
#include "gui/keys/combination_key_dialog_view.h"
#include "gui/main_window.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "macros/macro_input_dialog.h"
#include "macros/single_key_dialog.h"
#include "util/numeric_field.h"
#include "window_test_base.h"

using namespace zelt;
using namespace zelt::gui;

namespace {

// X keysym of left Shift, passed to the QKeyEvent below as its native virtual key.
constexpr quint32 kKeysymShiftL = 0xffe1;

// What the opener's callbacks were told.
struct Answers {
  // How many times the OK callback ran.
  int ok = 0;
  // How many times the close callback ran.
  int close = 0;
};

}  // namespace

// Each test slot runs on a new window built by init and dropped by cleanup.
class DialogsTest : public WindowTestBase {
  Q_OBJECT

 private:
  // The window after the start-up timer found and read the virtual mouse.
  void StartAndRead(int num_order = 0) {
    SessionOptions options = FreshOptions();
    options.settings = LoadSettings(std::nullopt);
    // num_order is the only setting changed from what LoadSettings gives; only the LED label test
    // passes 1.
    options.settings->num_order = num_order;
    WindowTestBase::StartAndRead(options);
  }

  // Button 4's function menu, then its User-defined entry.
  CombinationKeyDialogView* OpenCombinationDialogForKey4() {
    Click(Control("Key4"));
    Control<QPushButton>("Key_Assembly")->click();
    auto* dialog = window_->findChild<CombinationKeyDialogView*>("Form2");
    // A dialog that exists but is hidden counts as not opened, so callers can QVERIFY the result.
    if (dialog && !dialog->isVisible()) dialog = nullptr;
    return dialog;
  }

  // How far a dialog stands from the place that centres it on the window.
  QPoint OffsetFromCentred(const QWidget& dialog) {
    const QRect window = window_->frameGeometry();
    // The centred top-left is window x + (window width − dialog width) / 2, and the same for y.
    // For example, a window 800 wide at x 100 and a dialog 320 wide give x 340.
    const QPoint centred(window.x() + (window.width() - dialog.width()) / 2,
                         window.y() + (window.height() - dialog.height()) / 2);
    return dialog.frameGeometry().topLeft() - centred;
  }

 private slots:
  // Every slot starts from a window that has already read the virtual mouse.
  void init() { StartAndRead(); }
  void cleanup() { window_.reset(); }

  void UserDefinedEntryBuildsACombinationForTheSelectedButton() {
    // The key mode is read first so the stored code is checked in the mode the dialog wrote to.
    const int mode = State().editors.buttons.key_mode();
    CombinationKeyDialogView* dialog = OpenCombinationDialogForKey4();
    QVERIFY(dialog);
    // The main panel is hidden while the combination dialog is open.
    QVERIFY(!Control("Pnl_Main")->isVisible());
    QCOMPARE(Control<QLabel>(dialog, "lbl_Assembly")->text(), Text("Str500"));
    QCOMPARE(Control<QLabel>(dialog, "IB_Confirm")->text(), Text("Str501"));
    auto* edit = Control<QLineEdit>(dialog, "Edt_Assembly");
    // The field cannot be typed into; its text is built only from the boxes and the last key.
    QVERIFY(edit->isReadOnly());
    Control<QCheckBox>(dialog, "CB_Ctrl")->click();
    Control<QCheckBox>(dialog, "CB_Shift")->click();
    QCOMPARE(edit->text(), QString("Ctrl+Shift"));
    QTest::keyClick(edit, Qt::Key_A);
    QCOMPARE(edit->text(), QString("Ctrl+Shift+A"));
    // Keys go to the dialog before any control: a key pressed over a box is taken too.
    QTest::keyClick(Control(dialog, "CB_Alt"), Qt::Key_B);
    // B replaces A as the key, and pressing it over the Alt box does not tick that box.
    QCOMPARE(edit->text(), QString("Ctrl+Shift+B"));
    QVERIFY(!Control<QCheckBox>(dialog, "CB_Alt")->isChecked());
    // A again, so the confirmed combination is Ctrl+Shift+A.
    QTest::keyClick(edit, Qt::Key_A);

    Click(Control(dialog, "IB_Confirm"));
    QCOMPARE(Control<SkinPicture>(dialog, "Img_Confirm")->picture(), QString("BtnS_03"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Control<QLabel>("Key4")->text(), QString("Ctrl+Shift+A"));
    // Confirming writes the code for button 4 in the current key mode.
    QCOMPARE(State().editors.buttons.code(mode, 4), std::string("020304"));
  }

  void TheEngineerPagesMenuOpensTheSameDialogForItsButton() {
    window_->OpenEngineerPage();
    // btn_Key204 edits button 4 of key mode 2, as the code(2, 4) check below shows.
    Click(Control("btn_Key204"));
    Control<QPushButton>("Key_Assembly")->click();
    auto* dialog = window_->findChild<CombinationKeyDialogView*>("Form2");
    QVERIFY(dialog && dialog->isVisible());
    Control<QCheckBox>(dialog, "CB_Win")->click();
    QTest::keyClick(Control(dialog, "Edt_Assembly"), Qt::Key_B);
    Click(Control(dialog, "IB_Confirm"));
    QCOMPARE(State().editors.buttons.code(2, 4), std::string("020805"));
    QCOMPARE(Control<QPushButton>("btn_Key204")->text(), QString("Win+B"));
  }

  void ClearEmptiesTheDialogAndCloseLeavesTheButtonAsItWas() {
    const int mode = State().editors.buttons.key_mode();
    const std::string code = State().editors.buttons.code(mode, 4);
    // Code and caption are remembered so the test can show that Close changes neither.
    const QString caption = Control<QLabel>("Key4")->text();
    CombinationKeyDialogView* dialog = OpenCombinationDialogForKey4();
    QVERIFY(dialog);
    auto* edit = Control<QLineEdit>(dialog, "Edt_Assembly");
    QTest::keyClick(edit, Qt::Key_A);
    Control<QCheckBox>(dialog, "CB_Alt")->click();
    QCOMPARE(edit->text(), QString("Alt+A"));
    Click(Control(dialog, "IB_Cancel"));
    QCOMPARE(edit->text(), QString());
    QVERIFY(!Control<QCheckBox>(dialog, "CB_Alt")->isChecked());
    // Cancel clears the field and boxes but leaves the dialog open.
    QVERIFY(dialog->isVisible());
    // Typed and never confirmed, so Close must discard it.
    QTest::keyClick(edit, Qt::Key_C);

    Click(Control(dialog, "IB_Close"));
    QVERIFY(!dialog->isVisible());
    // The model is closed as well as the view.
    QVERIFY(!dialog->model().IsOpen());
    QCOMPARE(State().editors.buttons.code(mode, 4), code);
    QCOMPARE(Control<QLabel>("Key4")->text(), caption);
  }

  void AnotherButtonsMenuClosesTheOpenCombinationDialog() {
    const int mode = State().editors.buttons.key_mode();
    const std::string code = State().editors.buttons.code(mode, 4);
    CombinationKeyDialogView* dialog = OpenCombinationDialogForKey4();
    QVERIFY(dialog);
    QTest::keyClick(Control(dialog, "Edt_Assembly"), Qt::Key_A);
    // The main window stays usable while the dialog is open.
    Click(Control("Key5"));
    QVERIFY(Control("Pnl_Main")->isVisible());
    QVERIFY(!dialog->isVisible());
    // The unconfirmed A was never written.
    QCOMPARE(State().editors.buttons.code(mode, 4), code);
  }

  void SingleKeyDialogTakesModifiersAsKeys() {
    SingleKeyDialog model(SingleKeyDialog::kKeyDown);
    Answers answers;
    window_->OpenSingleKeyDialog(
        model, [&answers] { ++answers.ok; }, [&answers] { ++answers.close; });
    auto* dialog = Control("Form5");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(Control<QLabel>(dialog, "lbl_EditKey")->text(), Text("Str520"));
    auto* edit = Control<QLineEdit>(dialog, "Edt_EditKey");
    // Shift as the X server reports it: its keysym.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50, kKeysymShiftL, 0);
    // sendEvent delivers the event at once, so the field is checked right after.
    QApplication::sendEvent(edit, &shift);
    QCOMPARE(edit->text(), QString("Shift"));
    // The dialog treats Shift as a key in its own right, not as a modifier of another key.
    QCOMPARE(QString::fromStdString(model.ResultLine()), QString("Shift CODE:82E1"));
    Click(Control(dialog, "IB_Confirm"));
    QCOMPARE(answers.ok, 1);
    // Confirm runs only the OK callback.
    QCOMPARE(answers.close, 0);
    QVERIFY(!dialog->isVisible());
  }

  void NameDialogKeepsSixteenCharactersAndClearEmptiesIt() {
    MacroInputDialog model = MacroInputDialog::NameDialog();
    Answers answers;
    window_->OpenInputDialog(
        model, [&answers] { ++answers.ok; }, [&answers] { ++answers.close; });
    auto* dialog = Control("Form3");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(Control<QLabel>(dialog, "lbl_Input")->text(), Text("Str510"));
    auto* edit = Control<QLineEdit>(dialog, "Edt_Input");
    QTest::keyClicks(edit, "Sniper burst 1234567");
    // Twenty characters typed, sixteen kept: "Sniper burst 123".
    QCOMPARE(edit->text(), QString("Sniper burst 123"));
    // The model's text follows the field as it changes.
    QCOMPARE(QString::fromStdString(model.text()), edit->text());
    Click(Control(dialog, "IB_Cancel"));
    QCOMPARE(edit->text(), QString());
    QVERIFY(model.text().empty());
    Click(Control(dialog, "IB_Close"));
    QCOMPARE(answers.close, 1);
    // Close runs only the close callback.
    QCOMPARE(answers.ok, 0);
    QVERIFY(!dialog->isVisible());
  }

  void DelayDialogHoldsItsFieldToTheRangeAsItIsTyped() {
    MacroInputDialog model = MacroInputDialog::NumberDialog("Str521", kDelayFieldRule);
    Answers answers;
    window_->OpenInputDialog(
        model, [&answers] { ++answers.ok; }, [&answers] { ++answers.close; });
    auto* dialog = Control("Form6");
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(Control<QLabel>(dialog, "lbl_Input")->text(), Text("Str521"));
    auto* edit = Control<QLineEdit>(dialog, "Edt_Input");
    QTest::keyClicks(edit, "3x0");
    // The letter x is refused as it is typed.
    QCOMPARE(edit->text(), QString("30"));
    QTest::keyClicks(edit, "00");
    // "3000" is above the range, so the field holds its top value, 2040.
    QCOMPARE(edit->text(), QString("2040"));
    QTest::keyClick(edit, Qt::Key_Return);  // Enter is OK
    QCOMPARE(answers.ok, 1);
    QCOMPARE(QString::fromStdString(model.text()), QString("2040"));
    QVERIFY(!dialog->isVisible());
  }

  void OpeningASecondInputDialogAbandonsTheFirstWithoutACall() {
    MacroInputDialog first = MacroInputDialog::NameDialog();
    // The axis rule opens a different form, Form7.
    MacroInputDialog second = MacroInputDialog::NumberDialog("Str523", kAxisFieldRule);
    Answers answers;
    window_->OpenInputDialog(
        first, [&answers] { ++answers.ok; }, [&answers] { ++answers.close; });
    auto* name = Control("Form3");
    window_->OpenInputDialog(
        second, [&answers] { ++answers.ok; }, [&answers] { ++answers.close; });
    QVERIFY(!name->isVisible());
    QVERIFY(Control("Form7")->isVisible());
    // The first dialog was hidden without running either of its callbacks.
    QCOMPARE(answers.ok + answers.close, 0);
  }

  void DialogsAreShapedOnTopAndCentredOnTheWindow() {
    CombinationKeyDialogView* combination = OpenCombinationDialogForKey4();
    QVERIFY(combination);
    // Both dialogs take their size from the Msg art.
    const QSize frame = ArtPixmap("Msg").deviceIndependentSize().toSize();
    QCOMPARE(combination->size(), frame);
    // The combination dialog stands kDrop lower than centred.
    QCOMPARE(OffsetFromCentred(*combination), QPoint(0, CombinationKeyDialogView::kDrop));
    QVERIFY(combination->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(combination->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Non-modal, so the main window stays usable, as the test at Key5 relies on.
    QCOMPARE(combination->windowModality(), Qt::NonModal);
    // The maroon corners of the frame picture are cut away; the middle is kept.
    QVERIFY(!combination->mask().contains(QPoint(0, 0)));
    QVERIFY(combination->mask().contains(QPoint(frame.width() / 2, frame.height() / 2)));
    // The skin places the controls: the field at AKC_X/AKC_Y with the width AKC_W.
    const QRect field = Control(combination, "Edt_Assembly")->geometry();
    QCOMPARE(field.topLeft(), QPoint(20, 62));
    QCOMPARE(field.width(), 280);

    MacroInputDialog model = MacroInputDialog::NameDialog();
    window_->OpenInputDialog(
        model, [] {}, [] {});
    auto* name = Control("Form3");
    // The input dialog is centred exactly, with no drop.
    QCOMPARE(OffsetFromCentred(*name), QPoint(0, 0));
    QCOMPARE(name->size(), frame);
  }

  void KeyModeMemoryPicturesOnPageOneGoThroughTheButtonModel() {
    auto* page = Control("gbPage1");
    auto* save = Control<SkinPicture>(page, "Img_SaveKeyMode");
    auto* no_save = Control<SkinPicture>(page, "Img_NoSaveKeyMode");
    QVERIFY(save && no_save);
    Click(no_save);
    QVERIFY(!State().editors.buttons.key_mode_kept());
    QCOMPARE(no_save->picture(), QString("RdS_E"));
    // The picture ending in E marks the chosen option and the one ending in D the other.
    QCOMPARE(save->picture(), QString("RdS_D"));
    Click(save);
    QVERIFY(State().editors.buttons.key_mode_kept());
    QCOMPARE(save->picture(), QString("RdS_E"));
    QCOMPARE(no_save->picture(), QString("RdS_D"));
  }

  void LedNumberLabelsAreNumberedInTheSettingsOrder() {
    // Runs twice: once as started, then on a new window with num_order 1.
    for (const int order : {0, 1}) {
      if (order == 1) {
        window_.reset();
        StartAndRead(1);
      }
      window_->SwitchPage(PageMarker::kLighting);
      QVERIFY(State().models->lighting.flowing());
      int left = -1;
      for (int mark = 1; mark <= 10; ++mark) {
        auto* label = Control<QLabel>(QString("lbl_MCULEDNum_%1").arg(mark));
        QVERIFY(label && label->isVisible());
        // With order 0 the marks read 1 to 10 from left to right; with order 1 mark 1 reads 10 and
        // mark 10 reads 1.
        QCOMPARE(label->text(), QString::number(order == 0 ? mark : 11 - mark));
        // Each label stands at the same x as its picture.
        QCOMPARE(label->x(), Control(QString("Img_MCULEDNum_%1").arg(mark))->x());
        // Marks 1 to 10 run strictly left to right in both orders; only the text changes.
        QVERIFY(label->x() > left);
        left = label->x();
      }
    }
    // The speed marks' labels keep their own order.
    QCOMPARE(Control<QLabel>("lbl_MCULEDStep_1")->text(), QString("1"));
  }
};

// QTEST_MAIN builds the application and runs every private slot, with init before and cleanup
// after each one.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
