// The macro page on the offscreen platform against the virtual mouse: its controls exist under
// their names, the name dialog adds a macro, line operations and the insert panel show in the
// lists, the context panels open at the pointer and close with the window's menus, a recording
// inside the window takes keys but not the click on Stop, files go out and in, and a library macro
// picked from the function menu reaches the mouse with Apply.

#include "gui/macros/macro_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "app/app_session.h"
#include "app/editor_models.h"
#include "emulator/virtual_mouse.h"
#include "gui/macros/macro_dialog_opener.h"
#include "gui/macros/macro_file_chooser.h"
#include "gui/main_window.h"
#include "gui/message_dialog.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "macros/macro_input_dialog.h"
#include "macros/macro_name_field.h"
#include "macros/macro_record.h"
#include "util/file_io.h"
#include "window_test_base.h"

using namespace zelt;
using namespace zelt::gui;

namespace {

// Answers every input dialog at once with `answer`; the single-key dialog is closed.
class AnsweringOpener final : public MacroDialogOpener {
 public:
  void OpenInputDialog(MacroInputDialog& model, std::function<void()> on_ok,
                       std::function<void()>) override {
    ++opened;
    model.SetText(answer);
    on_ok();
  }
  void OpenSingleKeyDialog(SingleKeyDialog&, std::function<void()>,
                           std::function<void()> on_close) override {
    ++opened;
    on_close();
  }
  std::string answer;
  int opened = 0;
};

// Chooses the same file in both dialogs and answers the overwrite question.
class ChosenFile final : public MacroFileChooser {
 public:
  std::optional<std::filesystem::path> ChooseExportFile() override { return file; }
  std::optional<std::filesystem::path> ChooseImportFile() override { return file; }
  bool ConfirmOverwrite(const std::filesystem::path&) override {
    ++asked;
    return overwrite;
  }
  std::filesystem::path file;
  bool overwrite = false;
  int asked = 0;
};

}  // namespace

class MacroPageTest : public WindowTestBase {
  Q_OBJECT

 private:
  AnsweringOpener opener_;
  ChosenFile* files_ = nullptr;

  MacroEditor& Editor() { return State().macro_editor; }
  // A press on row `row` of a list (a row past the end: below the last row).
  void PressRow(const QString& list_name, int row, Qt::MouseButton button) {
    auto* list = Control<QListWidget>(list_name);
    QVERIFY(list);
    const QPoint at = row < list->count() ? list->visualItemRect(list->item(row)).center()
                                          : QPoint(8, list->viewport()->height() - 4);
    QTest::mousePress(list->viewport(), button, {}, at);
    QTest::mouseRelease(list->viewport(), button, {}, at);
  }
  QStringList Rows(const QString& list_name) {
    QStringList rows;
    auto* list = Control<QListWidget>(list_name);
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }
  // A new macro through New Macro and the name dialog.
  void NewMacro(const std::string& name) {
    opener_.answer = name;
    Click("Btn_New");
  }

 private slots:
  void init() {
    StartAndRead(FreshOptions());
    auto* page = window_->findChild<MacroPage*>("MacroPage");
    QVERIFY(page);
    page->SetDialogOpener(opener_);
    auto files = std::make_unique<ChosenFile>();
    files_ = files.get();
    page->SetFileChooser(std::move(files));
  }
  void cleanup() { window_.reset(); }

  void EveryNamedControlIsOnThePage() {
    QWidget* page = Control("gbPage4");
    for (const char* name :
         {"LB_PCMacroName",   "LB_macro",        "Btn_New",           "Btn_Start",
          "Btn_Delete",       "Gb_Delay",        "IB_RecDelay",       "IB_DelayTime",
          "IB_NoDelay",       "Edt_Delay",       "IB_ReleaseStop",    "IB_ReleaseContiue",
          "IB_CircleTimes",   "IB_CircleAll",    "Edt_Circle_Times",  "Pnl_PCMacro",
          "Btn_NewMacro",     "Btn_NewName",     "Btn_DelPCMacro",    "Btn_ImportOne",
          "Btn_Import",       "Btn_ExportOne",   "Btn_Export",        "Pnl_DevContent",
          "Btn_Del",          "Btn_Insert",      "Btn_Edit",          "Gb_Insert",
          "CB_Insert",        "Edt_InsertDelay", "IB_InsertRecDelay", "IB_InsertDelayTime",
          "IB_InsertNoDelay", "Btn_InsertStart", "edt_XAxisValue",    "edt_YAxisValue",
          "Btn_OK",           "Btn_Cancel",      "Marco_List_Lable",  "Marco_Content_Lable"}) {
      QVERIFY2(page->findChild<QWidget*>(name), name);
    }
    QVERIFY(Control("LB_Name"));
    QCOMPARE(Control<QLabel>("Btn_Start")->text(), Text("Str400"));
    QCOMPARE(Control<SkinPicture>("Img_Start")->picture(), QString("MacroS_03"));
    QCOMPARE(Control<SkinPicture>("IB_RecDelay")->picture(), QString("RdS_E"));
    QCOMPARE(Control<QComboBox>("CB_Insert")->count(), kInsertOperationCount);
  }

  void NewMacroNamedInTheDialogBecomesTheSelectedRow() {
    window_->ShowPage(4);
    NewMacro("Jump");
    QCOMPARE(Rows("LB_PCMacroName"), QStringList{"Jump"});
    QCOMPARE(Control<QListWidget>("LB_PCMacroName")->currentRow(), 0);
    QCOMPARE(State().macro_library.names(), std::vector<std::string>{"Jump"});
    // The same name again is refused with its message; nothing is added.
    NewMacro("Jump");
    QCOMPARE(window_->last_message(), QString("Str106"));
    QCOMPARE(Rows("LB_PCMacroName").size(), 1);
    QCOMPARE(opener_.opened, 2);
  }

  // A library file longer than its 100 macros: the window says so at its start and leaves the
  // file as it is, also when a change is tried.
  void ALongerLibraryIsAFileErrorAndIsLeftAsItIs() {
    window_.reset();
    QFile file(folder_->filePath("Macro.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray longer(25600 + 1, '\x11');
    file.write(longer);
    file.close();
    SessionOptions options;
    options.use_virtual = true;
    options.virtual_time = true;
    options.macro_folder = folder_->path().toStdString();
    StartAndRead(options);
    QCOMPARE(window_->last_message(), QString("file error"));
    auto* page = window_->findChild<MacroPage*>("MacroPage");
    page->SetDialogOpener(opener_);
    window_->ShowPage(4);
    NewMacro("Jump");  // kept in memory only
    QCOMPARE(State().macro_library.names(), std::vector<std::string>{"Jump"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), longer);
  }

  void LineOperationsAndTheInsertPanelShowInTheContentList() {
    window_->ShowPage(4);
    NewMacro("Keys");
    QVERIFY(Editor().CommitRecordedLines({"00", "1 A CODE:8204", "0 50", "2 A CODE:0204"}).ok());
    QCOMPARE(Rows("LB_macro"), (QStringList{"A", "50 ms", "A"}));

    // Right button on row 0: the content panel at the pointer; Delete takes the press and its
    // release.
    PressRow("LB_macro", 0, Qt::RightButton);
    QVERIFY(Control("Pnl_DevContent")->isVisible());
    Control<QPushButton>("Btn_Del")->click();
    QVERIFY(!Control("Pnl_DevContent")->isVisible());
    QCOMPARE(Rows("LB_macro"), QStringList{"50 ms"});

    // Insert a delay of 100 in front of row 0.
    PressRow("LB_macro", 0, Qt::RightButton);
    Control<QPushButton>("Btn_Insert")->click();
    QVERIFY(Control("Gb_Insert")->isVisible());
    QVERIFY(!Control("Gb_Delay")->isVisible());
    QCOMPARE(Control<SkinPicture>("Img_InsertBase")->picture(), QString("InsertDelayBase"));
    QVERIFY(!Control("Btn_InsertStart")->isVisible());
    // The key operations show their background, the record button and the options.
    auto* operations = Control<QComboBox>("CB_Insert");
    operations->activated(static_cast<int>(InsertOperation::kKeyFront));
    QCOMPARE(Control<SkinPicture>("Img_InsertBase")->picture(), QString("InsertKeyBase"));
    QVERIFY(Control("Btn_InsertStart")->isVisible());
    QVERIFY(Control("IB_InsertRecDelay")->isVisible());
    QCOMPARE(Control<QLabel>("Btn_OK")->text(), Text("Str421"));
    operations->activated(static_cast<int>(InsertOperation::kDelayFront));
    QCOMPARE(Control<SkinPicture>("Img_InsertBase")->picture(), QString("InsertDelayBase"));
    auto* delay = Control<QLineEdit>("Edt_InsertDelay");
    delay->selectAll();
    QTest::keyClicks(delay, "100");
    Click("Btn_OK");
    QVERIFY(!Control("Gb_Insert")->isVisible());
    QVERIFY(Control("Gb_Delay")->isVisible());
    QCOMPARE(Rows("LB_macro"), (QStringList{"100 ms", "50 ms"}));
    QCOMPARE(Control<QListWidget>("LB_macro")->currentRow(), 0);
  }

  void TheSkinSetsTheListsItemHeightPanelWidthAndColours() {
    window_->ShowPage(4);
    NewMacro("Look");
    QVERIFY(Editor().CommitRecordedLines({"00", "1 A CODE:8204", "2 A CODE:0204"}).ok());
    // The built-in skin: the captions in the macro page's text colour.
    QCOMPARE(Control("Marco_List_Lable")->palette().color(QPalette::WindowText),
             QColor(214, 219, 228));
    QCOMPARE(Control<QListWidget>("LB_macro")
                 ->visualItemRect(Control<QListWidget>("LB_macro")->item(0))
                 .height(),
             22);

    SkinLayout skin;
    skin.macro_name_height = 30;
    skin.macro_panel_width = 150;
    skin.colours.emplace("Color_F_LBack", SkinColour{1, 2, 3});
    window_->findChild<MacroPage*>("MacroPage")->ApplySkin(skin);
    for (const char* list : {"LB_PCMacroName", "LB_macro"}) {
      auto* shown = Control<QListWidget>(list);
      QCOMPARE(shown->visualItemRect(shown->item(0)).height(), 30);
      QVERIFY(shown->styleSheet().contains("#010203"));
    }
    QCOMPARE(Control("Pnl_PCMacro")->width(), 150);
    QCOMPARE(Control("Btn_Export")->width(), 148);
    QCOMPARE(Control("Pnl_DevContent")->width(), 150);
  }

  void NameListPanelOpensAtThePointerAndBelowTheRowsCloses() {
    window_->ShowPage(4);
    NewMacro("One");
    PressRow("LB_PCMacroName", 0, Qt::RightButton);
    QWidget* panel = Control("Pnl_PCMacro");
    QVERIFY(panel->isVisible());
    auto* list = Control<QListWidget>("LB_PCMacroName");
    const QPoint pointer =
        list->viewport()->mapTo(Control("gbPage4"), list->visualItemRect(list->item(0)).center());
    QCOMPARE(panel->pos(), pointer);
    PressRow("LB_PCMacroName", 5, Qt::RightButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(list->currentRow(), -1);
  }

  void PageSwitchClosesTheContextPanels() {
    window_->ShowPage(4);
    NewMacro("Keys");
    QVERIFY(Editor().CommitRecordedLines({"00", "0 50"}).ok());
    PressRow("LB_macro", 0, Qt::RightButton);
    QVERIFY(Control("Pnl_DevContent")->isVisible());
    window_->SwitchPage(PageMarker::kMacros);
    QVERIFY(!Control("Pnl_DevContent")->isVisible());
    QCOMPARE(Control<QListWidget>("LB_macro")->currentRow(), 0);

    PressRow("LB_PCMacroName", 0, Qt::RightButton);
    QVERIFY(Control("Pnl_PCMacro")->isVisible());
    window_->SwitchPage(PageMarker::kAdvanced);
    window_->SwitchPage(PageMarker::kMacros);
    QVERIFY(!Control("Pnl_PCMacro")->isVisible());
  }

  void ExportedMacroComesBackOnlyUnderANewName() {
    window_->ShowPage(4);
    NewMacro("Trip");
    QVERIFY(Editor().CommitRecordedLines({"00", "3 FB05"}).ok());
    files_->file = std::filesystem::path(folder_->filePath("trip").toStdString());
    PressRow("LB_PCMacroName", 0, Qt::RightButton);
    Control<QPushButton>("Btn_ExportOne")->click();
    const std::filesystem::path written = files_->file.string() + ".bin";
    QCOMPARE(std::filesystem::file_size(written), std::uintmax_t{256});
    // A second export asks before it replaces the file, and keeps it when told no.
    QVERIFY(Editor().CommitRecordedLines({"00", "3 FB06"}).ok());
    Control<QPushButton>("Btn_ExportOne")->click();
    QCOMPARE(files_->asked, 1);
    QCOMPARE(ReadFileBytes(written, 256)->at(32 + 2), std::uint8_t{0xFB});
    QCOMPARE(ReadFileBytes(written, 256)->at(32 + 3), std::uint8_t{0x05});

    files_->file = written;
    Control<QPushButton>("Btn_ImportOne")->click();
    QCOMPARE(window_->last_message(), QString("Str106"));
    QCOMPARE(Rows("LB_PCMacroName"), QStringList{"Trip"});
    QVERIFY(State().macro_library.RenameMacro(0, "Other").ok());
    Control<QPushButton>("Btn_ImportOne")->click();
    QCOMPARE(State().macro_library.names(), (std::vector<std::string>{"Other", "Trip"}));
    QCOMPARE(Rows("LB_PCMacroName"), (QStringList{"Other", "Trip"}));

    // A file that cannot be read is the file error, and the library stays.
    files_->file = folder_->filePath("missing.bin").toStdString();
    const auto dialogs = window_->findChildren<MessageDialog*>().size();
    Control<QPushButton>("Btn_Import")->click();
    QCOMPARE(window_->findChildren<MessageDialog*>().size(), dialogs + 1);
    QCOMPARE(Rows("LB_PCMacroName").size(), 2);
  }

  void RecordingInsideTheWindowTakesKeysButNotTheClickOnStop() {
    window_->ShowPage(4);
    NewMacro("Typed");
    Click("IB_NoDelay");
    Click("Btn_Start");
    QCOMPARE(Control<QLabel>("Btn_Start")->text(), Text("Str401"));
    QCOMPARE(Control<SkinPicture>("Img_Start")->picture(), QString("MacroS_04"));
    QVERIFY(!Control("Gb_Delay")->isEnabled());
    QVERIFY(!Control("LB_PCMacroName")->isEnabled());
    QTest::keyClick(window_->windowHandle(), Qt::Key_A);
    QTRY_COMPARE(Rows("LB_macro"), (QStringList{"A", "A"}));
    // The pointer over Stop keeps its click out of the recording.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(Control("Btn_Start"), &enter);
    Click("Btn_Start");
    QCOMPARE(Control<QLabel>("Btn_Start")->text(), Text("Str400"));
    QCOMPARE(Control<SkinPicture>("Img_Start")->picture(), QString("MacroS_02"));
    QCOMPARE(Editor().lines(), (std::vector<std::string>{"00", "1 A CODE:8204", "2 A CODE:0204"}));
    QTest::qWait(50);
    QCOMPARE(Rows("LB_macro"), (QStringList{"A", "A"}));
    QVERIFY(Control("LB_PCMacroName")->isEnabled());
  }

  // Typed without delays, each key takes 4 event bytes: the 47th press finds the budget (186 - 6)
  // passed. The recording ends there by itself, the macro is saved, and the user is told.
  void ARecordingThatFillsTheMacroEndsItselfIsSavedAndSaysSo() {
    window_->ShowPage(4);
    NewMacro("Long");
    Click("IB_NoDelay");
    Click("Btn_Start");
    for (int i = 0; i < 60; ++i) QTest::keyClick(window_->windowHandle(), Qt::Key_A);
    QTRY_COMPARE(Control<QLabel>("Btn_Start")->text(), Text("Str400"));
    QVERIFY2(window_->last_message().contains("full"), qPrintable(window_->last_message()));
    const MacroLibrary& library = State().macro_library;
    const DecodedMacro stored =
        DecodeMacroRecord(library.record(library.rows()[0]), library.format());
    QCOMPARE(stored.lines.size(), 1u + 2 * 46);
    QCOMPARE(stored.lines.back(), std::string("2  CODE:0204"));
    QCOMPARE(Editor().lines().size(), stored.lines.size());
  }

  void BaseMacroFromTheFunctionMenuShowsItsNameAndApplyWritesItsSlot() {
    window_->ShowPage(4);
    NewMacro("Jump");
    QVERIFY(Editor().CommitRecordedLines({"00", "1 A CODE:8204", "2 A CODE:0204"}).ok());
    window_->SwitchPage(PageMarker::kOffice);
    Click("Key4");
    Control<QPushButton>("Key_Macro")->click();
    auto* names = Control<QListWidget>("LB_Name");
    QVERIFY(names->isVisible());
    QCOMPARE(names->count(), 1);
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualItemRect(names->item(0)).center());
    QVERIFY(!names->isVisible());
    QCOMPARE(State().editors.buttons.code(1, 4), std::string("060121"));
    QCOMPARE(Control<QLabel>("Key4")->text(), QString("Jump"));

    Click("Btn_Apply_1");
    const auto name_field = EncodeMacroName("Jump");
    QVERIFY(name_field.ok());
    const auto record = State().macro_library.record(State().macro_library.rows()[0]);
    // Slot 1: the name field at 0x100, the record at 0x120.
    const auto slot_written = [&] {
      const DataBuf memory = window_->session().virtual_mouse()->memory();
      return std::equal(name_field->begin(), name_field->end(), memory.begin() + 0x100) &&
             std::equal(record.begin(), record.begin() + 224, memory.begin() + 0x120);
    };
    QTRY_VERIFY(slot_written());
  }
};

QTEST_MAIN(MacroPageTest)
#include "macro_page_test.moc"
