#pragma once
// What the window's Qt tests share: a main window on the offscreen platform whose session runs the
// virtual mouse in virtual time with its files in a folder of its own, and the lookups and clicks
// the tests drive it with.

#include <QObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/app_session.h"
#include "gui/main_window.h"

namespace zelt::gui {

class WindowTestBase : public QObject {
 protected:
  static constexpr int kReadTimeoutMs = 10000;

  // A fresh session's options: the virtual mouse in virtual time, the macro folder and the
  // pointer store in a new folder of the test's own.
  SessionOptions FreshOptions() {
    folder_ = std::make_unique<QTemporaryDir>();
    SessionOptions options;
    options.use_virtual = true;
    options.virtual_time = true;
    options.macro_folder = folder_->path().toStdString();
    options.pointer_store = PointerStore().toStdString();
    return options;
  }
  QString PointerStore() const { return folder_->filePath("pointer.ini"); }

  // The window on `options`, once the start-up timer found and read the virtual mouse.
  void StartAndRead(const SessionOptions& options) {
    window_ = std::make_unique<MainWindow>();
    auto session = AppSession::Create(options, *window_);
    QVERIFY(static_cast<bool>(session));
    window_->Attach(std::move(*session));
    window_->show();
    QTRY_VERIFY_WITH_TIMEOUT(State().connection == ConnectionState::kConnected, kReadTimeoutMs);
    QTRY_VERIFY(!Control("Disable_All_1")->isVisible());
  }

  AppState& State() { return window_->session().state(); }
  QString Text(const char* string_id) {
    return QString::fromStdString(window_->language().Text(string_id));
  }

  template <typename T = QWidget>
  T* Control(QObject* root, const QString& name) {
    T* control = root->findChild<T*>(name);
    if (!control) qWarning("no control %s", qPrintable(name));
    return control;
  }
  template <typename T = QWidget>
  T* Control(const QString& name) {
    return Control<T>(window_.get(), name);
  }

  void Click(QWidget* control) {
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
  }
  void Click(const QString& name) { Click(Control(name)); }

  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace zelt::gui
