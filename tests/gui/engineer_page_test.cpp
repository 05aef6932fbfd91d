// The engineer page on the offscreen platform against the virtual mouse: its gun key list edits
// the library through the session's gun list, and what names gun keys by their place in the
// library follows each edit at once.

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "fire/gun_key_library.h"
#include "gui/qt_text.h"
#include "window_test_base.h"

using namespace zelt;
using namespace zelt::gui;

class EngineerPageTest : public WindowTestBase {
  Q_OBJECT

 private:
  // The gun key library another program left in the macro folder, before the window starts.
  void WriteLibrary(const QByteArray& codes) {
    QFile file(folder_->filePath(ToQString(kGunKeyLibraryFileName)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes = codes;
    bytes.resize(static_cast<int>(kGunKeyLibrarySize), '\0');
    file.write(bytes);
  }

 private slots:
  void cleanup() { window_.reset(); }

  void AGunListEditShowsOnTheButtonCaptionsAtOnce() {
    SessionOptions options = FreshOptions();
    WriteLibrary(QByteArray::fromHex("0C02040C0305"));
    StartAndRead(options);
    window_->OpenEngineerPage();
    auto* button = Control<QPushButton>("btn_Key204");
    // Key mode 2's button 4 takes the second gun key from the menu's fire-macro list.
    Click(button);
    QVERIFY(Control("Pnl_Main")->isVisible());
    Control<QPushButton>("Key_TLFireMacro")->click();
    auto* fire_macros = Control<QListWidget>("LB_TLFireMacro");
    QVERIFY(fire_macros->isVisible());
    QCOMPARE(fire_macros->count(), 2);
    emit fire_macros->itemClicked(fire_macros->item(1));
    QCOMPARE(State().editors.buttons.code(2, 4), std::string("0C0305"));
    QCOMPARE(button->text(), QString("Fire Macro2"));

    // Deleting the first gun key moves the second to place 1: the button names it so, with no
    // other change to show the page again.
    auto* list = Control<QListWidget>("LB_GunList");
    QCOMPARE(list->count(), 2);
    list->setCurrentRow(0);
    Control<QPushButton>("Btn_DeleteGun")->click();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(button->text(), QString("Fire Macro1"));
    // An add selects its row.
    Control<QPushButton>("Btn_AddGun")->click();  // start and stop 1: 0C0101
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 1);
  }
};

QTEST_MAIN(EngineerPageTest)
#include "engineer_page_test.moc"
