// The floor of the start-up benchmark: an empty Qt window of the main window's size, reporting
// its first paint the same way zelt-config does.

#include <QApplication>
#include <QWidget>

#include "gui/first_paint_report.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("empty");
  window.resize(1031, 661);
  zelt::gui::ReportFirstPaintAndQuit(window);
  window.show();
  return QApplication::exec();
}
