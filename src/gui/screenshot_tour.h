#pragma once
// The headless run: once the window has read the mouse, shows each page in turn (and page 1 in
// languages 2 and 3, and the combination-key dialog over it), saves a picture of the window for
// each into a folder, and ends the program.

#include <QString>

namespace zelt::gui {

class MainWindow;

// Starts the tour; the program ends with 0 when every picture was written, 1 otherwise.
void StartScreenshotTour(MainWindow& window, const QString& folder);

}  // namespace zelt::gui
