#pragma once
// For the start-up benchmark: after the window's first paint, prints one line
// "painted rss_kb=N" (the process's resident memory at that moment) and ends the program.

class QWidget;

namespace zelt::gui {

void ReportFirstPaintAndQuit(QWidget& window);

}  // namespace zelt::gui
