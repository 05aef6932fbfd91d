/*
 * Installs a filter on the window that waits for its first paint event, then queues a zero-delay
 * timer that prints the resident memory and exits the event loop with code 0.
 */
#include "gui/first_paint_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace zelt::gui {
namespace {

// A line such as "VmRSS:    5120 kB" gives 5120: the text after the colon is trimmed and its first
// word parsed. It returns -1 if the file cannot be opened or has no VmRSS line.
long ResidentKilobytes() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

class FirstPaintFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // seen_ makes later paints, before the exit takes effect, queue no second report.
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Report once the paint has finished and reached the screen.
      QTimer::singleShot(0, [] {
        std::printf("painted rss_kb=%ld\n", ResidentKilobytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

void ReportFirstPaintAndQuit(QWidget& window) {
  window.installEventFilter(new FirstPaintFilter(&window));
}

}  // namespace zelt::gui
