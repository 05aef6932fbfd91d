// The fire page, its hidden editor and the engineer page's fire controls on the offscreen platform
// against a virtual mouse whose ten fire macros are filled: every control exists under its name,
// the page shows the mouse's records, the gun keys follow the pointer and the selection, Confirm
// writes the fire area, Cancel writes nothing, the editor edits a record and records the left
// button inside the window, and the gun key library is kept from the engineer page.

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/app_session.h"
#include "app/editor_models.h"
#include "config/builtin_images.h"
#include "config/layout.h"
#include "emulator/virtual_mouse.h"
#include "fire/fire_record.h"
#include "gui/fire/fire_editor_view.h"
#include "gui/macros/macro_row_delegate.h"
#include "gui/main_window.h"
#include "gui/skin_picture.h"
#include "macros/macro_input_dialog.h"
#include "util/hex.h"
#include "window_test_base.h"

using namespace zelt;
using namespace zelt::gui;

namespace {

// Three shots, Y 5, X 0, 96 ms between them; the count byte is the record's byte 3.
constexpr std::string_view kRecord = "00 0C FD 02 A1 FA 05 FB 00 FE 0C 21 FC";
constexpr std::size_t kCountByte = 3;

std::size_t RecordAddress(int macro) {
  return regions::kFireArea.offset + layout::fire_area::RecordOf(static_cast<std::size_t>(macro));
}

// The mouse of built-in image 1 with every fire macro record holding kRecord.
DataBuf MouseWithFireMacros() {
  DataBuf memory = BuiltinImage(1);
  const auto bytes = *ParseHexBytes(kRecord);
  for (int macro = 0; macro < static_cast<int>(kFireMacroCount); ++macro) {
    FireRecordSpan record(memory.data() + RecordAddress(macro), kFireRecordSize);
    std::copy(bytes.begin(), bytes.end(), record.begin());
    WriteFireRecordChecksum(record);
  }
  return memory;
}

// Answers each value dialog at once with a fixed text, as a user typing it and pressing OK.
class AnsweringOpener final : public MacroDialogOpener {
 public:
  void OpenInputDialog(MacroInputDialog& model, std::function<void()> on_ok,
                       std::function<void()>) override {
    titles.emplace_back(model.title_id());
    model.SetText(answer);
    on_ok();
  }
  void OpenSingleKeyDialog(SingleKeyDialog&, std::function<void()>,
                           std::function<void()> on_close) override {
    on_close();
  }
  std::string answer;
  std::vector<std::string> titles;
};

QStringList Numbered(const QString& pattern, int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names << pattern.arg(i);
  return names;
}

}  // namespace

class FirePageTest : public WindowTestBase {
  Q_OBJECT

 private:
  DataBuf Mouse() { return window_->session().virtual_mouse()->memory(); }

  // Types over a field's whole text, as the user does.
  void Retype(const QString& name, const QString& text) {
    auto* edit = Control<QLineEdit>(name);
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // The fire page as the function menu's Fire Macro entry opens it for button `button`.
  void OpenFirePageFor(int button) {
    Click(QString("Key%1").arg(button));
    State().models->menu.CloseMenus();
    window_->OpenFirePage();
    QCOMPARE(window_->CurrentPage()->objectName(), QString("gbPage5"));
  }

 private slots:
  void init() {
    SessionOptions options = FreshOptions();
    options.virtual_memory = MouseWithFireMacros();
    StartAndRead(options);
  }
  void cleanup() { window_.reset(); }

  void EveryControlOfThePageAndTheEditorExists() {
    QStringList names = Numbered("Btn_Fire%1", 7) + Numbered("rb_Fire%1", 7) +
                        Numbered("Img_Fire%1", 7) + Numbered("Img_GunMode%1", 5);
    for (const char* pattern :
         {"Edt_FireCnt%1", "Edt_FireX%1", "Edt_FireY%1", "Edt_FireY%1Offset", "Edt_FireTime%1",
          "lbl_FireRKFS%1", "Img_FireRKFS%1", "cs_FireColor%1", "IB_FireColor%1"}) {
      names << Numbered(QString(pattern), 3);
    }
    names << QStringList{"Btn_FireConfirm",
                         "Btn_FireExit",
                         "Img_Base_5",
                         "Img_P5",
                         "Btn_FireStart",
                         "LB_FireMacroName",
                         "LB_FireMacro",
                         "edt_FireRawData",
                         "GB_FireDelay",
                         "rb_FireRecDelay",
                         "rb_FireDelayTime",
                         "rb_FireNoDelay",
                         "Edt_FireDelay",
                         "rb_FireReleaseStop",
                         "rb_FireReleaseContinue",
                         "CB_InsertFire",
                         "edt_FireRepeat",
                         "edt_FireXAxisValue",
                         "edt_FireYAxisValue",
                         "edt_FireInsertDelay",
                         "GB_FireInsert",
                         "Btn_FireOK",
                         "Btn_FireCancel",
                         "Pnl_FireContent",
                         "Btn_ImportGunMacro",
                         "Btn_AddGun",
                         "Btn_DeleteGun",
                         "LB_GunList",
                         "cb_GunStartIndex",
                         "cb_GunStopIndex",
                         "Gun_Marco_Fire_Count_Lable"};
    for (const QString& name : names) QVERIFY2(Control(name), qPrintable(name));
    // The editor stays hidden until it is unlocked.
    QVERIFY(!Control("LB_FireMacro")->isVisibleTo(window_.get()));
  }

  void OpeningThePageShowsTheMouseFireMacros() {
    OpenFirePageFor(4);
    QVERIFY(Control<QRadioButton>("rb_Fire1")->isChecked());
    QCOMPARE(Control<QLineEdit>("Edt_FireCnt1")->text(), QString("3"));
    QCOMPARE(Control<QLineEdit>("Edt_FireY1")->text(), QString("5"));
    QCOMPARE(Control<QLineEdit>("Edt_FireTime1")->text(), QString("96"));
    QVERIFY(!Control("Edt_FireCnt2")->isVisible());
    QVERIFY(!Control("Img_GunMode1")->isVisible());
    // Gun key 7 has three rows and their pictures.
    Click("Btn_Fire7");
    QVERIFY(Control("Edt_FireCnt3")->isVisible());
    QVERIFY(Control("Img_GunMode5")->isVisible());
    QVERIFY(!Control("Img_GunMode1")->isVisible());
    QCOMPARE(Control<QLineEdit>("Edt_FireCnt3")->text(), QString("3"));
  }

  void GunKeysFollowThePointerAndTheSelection() {
    OpenFirePageFor(4);
    auto* picture = Control<SkinPicture>("Img_Fire3");
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(Control("Btn_Fire3"), &enter);
    QCOMPARE(picture->picture(), QString("Gun3_02"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Control("Btn_Fire3"), &leave);
    QCOMPARE(picture->picture(), QString("Gun3_01"));
    Click("Btn_Fire3");
    QVERIFY(Control<QRadioButton>("rb_Fire3")->isChecked());
    QCOMPARE(picture->picture(), QString("Gun3_02"));
    QCOMPARE(Control<SkinPicture>("Img_Fire1")->picture(), QString("Gun1_01"));
    QApplication::sendEvent(Control("Btn_Fire3"), &leave);
    QCOMPARE(picture->picture(), QString("Gun3_02"));  // the selected one keeps its picture
  }

  void FieldsTakeOnlyTheirCharactersAndHoldTheirLimits() {
    OpenFirePageFor(4);
    Retype("Edt_FireCnt1", "1x-0");
    QCOMPARE(Control<QLineEdit>("Edt_FireCnt1")->text(), QString("10"));
    Retype("Edt_FireCnt1", "300");
    QCOMPARE(Control<QLineEdit>("Edt_FireCnt1")->text(), QString("256"));
    Retype("Edt_FireX1", "-7");
    QCOMPARE(Control<QLineEdit>("Edt_FireX1")->text(), QString("-7"));
  }

  void ACountChangeAndConfirmWriteTheFireArea() {
    OpenFirePageFor(4);
    Retype("Edt_FireCnt1", "7");
    QCOMPARE(Mouse()[RecordAddress(0) + kCountByte], 0x02);  // nothing written yet
    Click("Btn_FireConfirm");
    QCOMPARE(Control<SkinPicture>("Img_FireConfirm")->picture(), QString("BtnS_03"));
    QTRY_COMPARE(Mouse()[RecordAddress(0) + kCountByte], 0x06);
    const DataBuf memory = Mouse();
    const ConstFireRecordSpan written(memory.data() + RecordAddress(0), kFireRecordSize);
    QVERIFY(FireRecordChecksumValid(written));
    QVERIFY(window_->CurrentPage()->objectName() != QString("gbPage5"));
  }

  void ConfirmKeepsTheOnlyLeftClick() {
    OpenFirePageFor(1);  // button 1 is the only left click
    Retype("Edt_FireCnt1", "7");
    const DataBuf before = Mouse();
    Click("Btn_FireConfirm");
    QCOMPARE(window_->last_message(), QString("Str108"));
    QCOMPARE(Mouse(), before);
  }

  void CancelLeavesThePageAndWritesNothing() {
    OpenFirePageFor(4);
    const DataBuf before = Mouse();
    Retype("Edt_FireCnt1", "9");
    Click("Btn_FireExit");
    QVERIFY(window_->CurrentPage()->objectName() != QString("gbPage5"));
    QCOMPARE(Mouse(), before);
    // The edit stays in the working records and shows when the page opens again.
    window_->OpenFirePage();
    QCOMPARE(Control<QLineEdit>("Edt_FireCnt1")->text(), QString("9"));
  }

  void TheColourDialogPaintsTheSwatch() {
    OpenFirePageFor(4);
    Click("IB_FireColor1");
    auto* dialog = window_->findChild<QColorDialog*>("FireColourDialog");
    QVERIFY(dialog);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
    QCOMPARE(State().fire_page.Colour(1), (RgbColour{0x12, 0x34, 0x56}));
    QCOMPARE(Control("cs_FireColor1")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
  }

  void ADoubleClickShowsTheEditorAndAnInsertShowsARow() {
    OpenFirePageFor(4);
    QTest::mouseDClick(Control("Img_Base_5"), Qt::LeftButton, {}, QPoint(600, 620));
    QVERIFY(Control("LB_FireMacro")->isVisible());
    QVERIFY(Control("Btn_FireStart")->isVisible());
    auto* names = Control<QListWidget>("LB_FireMacroName");
    QCOMPARE(names->count(), 10);
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualItemRect(names->item(0)).center());
    auto* events = Control<QListWidget>("LB_FireMacro");
    QCOMPARE(events->count(), 7);
    auto* raw = Control<QLineEdit>("edt_FireRawData");
    QVERIFY(raw->text().startsWith("000CFD02A1FA05"));
    // Insert from the context panel: the insert panel takes the delay group's place and the
    // lists wait until it closes. An X move of -3 after the first event.
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {},
                      events->visualItemRect(events->item(0)).center());
    window_->findChild<QMenu*>("Pnl_FireContent")->findChild<QAction*>("Key_FireInsert")->trigger();
    QVERIFY(Control("GB_FireInsert")->isVisible());
    QVERIFY(!Control("GB_FireDelay")->isVisible());
    QVERIFY(!events->isEnabled() && !names->isEnabled());
    QVERIFY(!Control("Btn_FireStart")->isEnabled());
    QVERIFY(Control("edt_FireInsertDelay")->isVisible());
    auto* choices = Control<QComboBox>("CB_InsertFire");
    emit choices->activated(static_cast<int>(FireInsertChoice::kXAfter));
    QVERIFY(Control("edt_FireXAxisValue")->isVisible());
    QVERIFY(!Control("edt_FireInsertDelay")->isVisible());
    QCOMPARE(Control<QLabel>("lbl_FireInsertValue")->text(), QString("X axis value"));
    Retype("edt_FireXAxisValue", "-3");
    Click("Btn_FireOK");
    QCOMPARE(events->count(), 8);
    QCOMPARE(events->item(1)->text(), QString("X-Axis  -3"));
    QVERIFY(raw->text().startsWith("000EFD02FBFDA1FA05"));
    QVERIFY(!Control("GB_FireInsert")->isVisible());
    QVERIFY(Control("GB_FireDelay")->isVisible() && events->isEnabled());
    // Cancel closes the panel and inserts nothing.
    window_->findChild<QMenu*>("Pnl_FireContent")->findChild<QAction*>("Key_FireInsert")->trigger();
    Click("Btn_FireCancel");
    QVERIFY(!Control("GB_FireInsert")->isVisible());
    QCOMPARE(events->count(), 8);
    // Confirm and Cancel hide the editor again.
    Click("Btn_FireExit");
    window_->OpenFirePage();
    QVERIFY(!Control("LB_FireMacro")->isVisible());
  }

  void RecordingInsideTheWindowTakesTheLeftButtonButNotTheClickOnStop() {
    OpenFirePageFor(4);
    QTest::mouseDClick(Control("Img_Base_5"), Qt::LeftButton, {}, QPoint(600, 620));
    auto* names = Control<QListWidget>("LB_FireMacroName");
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualItemRect(names->item(0)).center());
    Control<QRadioButton>("rb_FireNoDelay")->click();
    auto* view = window_->findChild<FireEditorView*>();
    QVERIFY(view);
    const FireEditor& editor = State().fire_editor;
    Click("Btn_FireStart");
    QVERIFY(view->recording().recording());
    const std::string header = editor.lines().front();

    // A left click on the page, through the window as the platform delivers it.
    QWindow* window = window_->windowHandle();
    const QPoint inside = Control("edt_FireRawData")->mapTo(window_.get(), QPoint(20, 10));
    QTest::mouseMove(window, inside);  // the pointer leaves Start
    QTest::mousePress(window, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inside);
    const std::vector<std::string> clicked{header, "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021"};
    QTRY_COMPARE(editor.lines(), clicked);
    // The events are drawn as the macro page's content rows, with their line type's icon.
    auto* events = Control<QListWidget>("LB_FireMacro");
    QVERIFY(qobject_cast<MacroRowDelegate*>(events->itemDelegate()));
    QCOMPARE(events->count(), 2);
    QCOMPARE(events->item(0)->data(MacroRowDelegate::kLineTypeRole).toInt(),
             static_cast<int>(EventLineType::kPress));

    // The pointer over Stop keeps its click out of the recording.
    QWidget* start = Control("Btn_FireStart");
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(start, &enter);
    const QPoint stop = start->mapTo(window_.get(), start->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, stop);
    QTest::mouseRelease(window, Qt::LeftButton, {}, stop);
    QVERIFY(!view->recording().recording());
    QTest::qWait(50);
    QCOMPARE(editor.lines(), clicked);
  }

  void EditAsksThroughTheDialogPortAndDeleteTakesTheRow() {
    OpenFirePageFor(4);
    AnsweringOpener opener;
    QWidget page;
    // A view of its own, beside the window's, on the session's models.
    FireEditorView view(&page, window_->session().page_models(), opener, [](const UserMessage&) {});
    FireEditor& editor = State().fire_editor;
    editor.Unlock();
    editor.SelectRecord(0);
    editor.SelectRow(4);  // the 96 ms delay
    opener.answer = "200";
    page.findChild<QMenu*>("Pnl_FireContent")->findChild<QAction*>("Key_FireEdit")->trigger();
    QCOMPARE(opener.titles, std::vector<std::string>{"Str521"});
    auto* events = page.findChild<QListWidget*>("LB_FireMacro");
    QCOMPARE(events->item(4)->text(), QString("200 ms"));
    // A press takes its release with it.
    editor.SelectRow(1);
    page.findChild<QMenu*>("Pnl_FireContent")->findChild<QAction*>("Key_FireDelete")->trigger();
    QCOMPARE(events->count(), 5);
  }

  void TheEngineerPageAddsAndDeletesGunKeysAndImportsFireMacros() {
    window_->OpenEngineerPage();
    auto* list = Control<QListWidget>("LB_GunList");
    QCOMPARE(list->count(), 0);
    Control<QComboBox>("cb_GunStartIndex")->setCurrentIndex(1);
    Control<QComboBox>("cb_GunStopIndex")->setCurrentIndex(3);
    Control<QPushButton>("Btn_AddGun")->click();
    Control<QPushButton>("Btn_AddGun")->click();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QString("Fire Macro2"));
    QFile library(folder_->filePath("ZELT507K Fire Macro.bin"));
    QVERIFY(library.open(QIODevice::ReadOnly));
    QCOMPARE(library.readAll().left(6).toHex().toUpper(), QByteArray("0C02040C0204"));
    library.close();
    list->setCurrentRow(0);
    Control<QPushButton>("Btn_DeleteGun")->click();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentRow(), 0);

    // Import Fire Macro: the chosen file's 256 bytes go to the mouse's fire area.
    QFile image(folder_->filePath("fire.bin"));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(256, '\x11'));
    image.close();
    Control<QPushButton>("Btn_ImportGunMacro")->click();
    auto* dialog = window_->findChild<QFileDialog*>("FireImportDialog");
    QVERIFY(dialog);
    emit dialog->fileSelected(image.fileName());
    QTRY_COMPARE(Mouse()[RecordAddress(0)], 0x11);
    QCOMPARE(Mouse()[regions::kFireArea.offset + 255u], 0x11);
  }
};

QTEST_MAIN(FirePageTest)
#include "fire_page_test.moc"
