#include "gui/screenshot_tour.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui/main_window.h"
#include "gui/skin_dialog.h"

namespace zelt::gui {
namespace {

constexpr int kPollMs = 50;
constexpr int kReadTimeoutMs = 20000;

struct Shot {
  std::string file;  // empty: a step between pictures
  std::function<void(MainWindow&)> show;
};

// The pages, the key function menu, the combination-key dialog, the fire page and the hidden fire
// editor, in the language shown; every file name starts with `prefix`.
std::vector<Shot> Pages(const std::string& prefix) {
  return {
      {prefix + "1-office.png", [](MainWindow& w) { w.SwitchPage(PageMarker::kOffice); }},
      {prefix + "2-gaming-menu.png",
       [](MainWindow& w) {
         w.SwitchPage(PageMarker::kGaming);
         // The function menu of button 4 with its media submenu.
         if (auto* key = w.findChild<QWidget*>("Key4")) {
           QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                               key->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier);
           QCoreApplication::sendEvent(key, &release);
         }
         if (auto* media = w.findChild<QPushButton*>("Key_Media")) media->click();
       }},
      {prefix + "combination-dialog.png",
       [](MainWindow& w) {
         // Button 4's User-defined entry: Ctrl and Shift ticked, A pressed.
         if (auto* entry = w.findChild<QPushButton*>("Key_Assembly")) entry->click();
         auto* dialog = w.findChild<SkinDialog*>("Form2");
         if (!dialog) return;
         for (const char* box : {"CB_Ctrl", "CB_Shift"}) {
           if (auto* check = dialog->findChild<QCheckBox*>(box)) check->click();
         }
         QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
         QCoreApplication::sendEvent(dialog, &key);
       }},
      {prefix + "3-advanced.png", [](MainWindow& w) { w.SwitchPage(PageMarker::kAdvanced); }},
      {prefix + "4-lighting.png", [](MainWindow& w) { w.SwitchPage(PageMarker::kLighting); }},
      {prefix + "5-macros.png",
       [](MainWindow& w) {
         w.SwitchPage(PageMarker::kMacros);
         // The library's first macro open with its first row selected, when there is one.
         MacroEditor& editor = w.session().state().macro_editor;
         if (editor.names().empty()) return;
         editor.LB_PCMacroNameClick(0);
         editor.LB_macroClick(0);
       }},
      {prefix + "6-engineer.png", [](MainWindow& w) { w.OpenEngineerPage(); }},
  };
}

std::vector<Shot> FirePages(const std::string& prefix) {
  return {
      {prefix + "9-fire.png",
       [](MainWindow& w) {
         w.OpenFirePage();
         w.session().state().fire_page.SelectGun(7);
       }},
      {prefix + "10-fire-editor.png",
       [](MainWindow& w) {
         // The hidden editor, unlocked as a double click on the page's background does.
         w.session().state().fire_page.SelectGun(1);
         w.session().state().fire_editor.Unlock();
         w.session().state().fire_editor.SelectRecord(0);
       }},
  };
}

// Language 1 first (the pictures the README shows), then every page in languages 2 and 3.
std::vector<Shot> Shots() {
  std::vector<Shot> shots = Pages("");
  shots.push_back({"7-office-language2.png", [](MainWindow& w) {
                     w.SwitchPage(PageMarker::kOffice);
                     w.SwitchLanguage(2);
                   }});
  shots.push_back({"8-office-language3.png", [](MainWindow& w) { w.SwitchLanguage(3); }});
  shots.push_back({"", [](MainWindow& w) { w.SwitchLanguage(1); }});
  for (Shot& shot : FirePages("")) shots.push_back(std::move(shot));
  for (const int language : {2, 3}) {
    const std::string prefix = "language" + std::to_string(language) + "-";
    shots.push_back({"", [language](MainWindow& w) { w.SwitchLanguage(language); }});
    for (Shot& shot : Pages(prefix)) shots.push_back(std::move(shot));
    for (Shot& shot : FirePages(prefix)) shots.push_back(std::move(shot));
  }
  return shots;
}

void TakeShots(MainWindow& window, const QString& folder) {
  int failures = 0;
  for (const Shot& shot : Shots()) {
    shot.show(window);
    QCoreApplication::processEvents();
    if (shot.file.empty()) continue;
    const QString path = QDir(folder).filePath(QString::fromStdString(shot.file));
    // The picture keeps the window's shape (what the mask cuts away is transparent) and the
    // screen's pixel density.
    const QPixmap grabbed = window.grab();
    QImage picture(grabbed.size(), QImage::Format_ARGB32);
    picture.setDevicePixelRatio(grabbed.devicePixelRatio());
    picture.fill(Qt::transparent);
    {
      QPainter painter(&picture);
      if (!window.mask().isEmpty()) painter.setClipRegion(window.mask());
      painter.drawPixmap(0, 0, grabbed);
      // The open dialogs, where they stand over the window, in their own shape.
      for (SkinDialog* dialog : window.findChildren<SkinDialog*>()) {
        if (!dialog->isVisible()) continue;
        const QPoint at = dialog->frameGeometry().topLeft() - window.frameGeometry().topLeft();
        painter.setClipRegion(dialog->mask().translated(at));
        painter.drawPixmap(at, dialog->grab());
      }
    }
    if (!picture.save(path)) {
      std::fprintf(stderr, "zelt-config: cannot write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
  }
  window.close();
  QCoreApplication::exit(failures == 0 ? 0 : 1);
}

}  // namespace

void StartScreenshotTour(MainWindow& window, const QString& folder) {
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "zelt-config: cannot create %s\n", qPrintable(folder));
    QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    return;
  }
  auto* poll = new QTimer(&window);
  auto* waited = new int(0);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, folder, poll, waited] {
    *waited += kPollMs;
    const bool read = window.session().state().connection != ConnectionState::kSearching &&
                      !window.session().state().startup_timer_running;
    if (!read && *waited < kReadTimeoutMs) return;
    poll->stop();
    delete waited;
    TakeShots(window, folder);
  });
  poll->start(kPollMs);
}

}  // namespace zelt::gui
