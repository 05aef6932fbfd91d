// zelt-config: the desktop window of the configuration utility.

#include <QApplication>
#include <QString>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/app_session.h"
#include "emulator/virtual_mouse_faults.h"
#include "gui/first_paint_report.h"
#include "gui/main_window.h"
#include "gui/screenshot_tour.h"
#include "gui/single_instance.h"
#include "perf/pointer_ini_store.h"

namespace {

// Prints the usage text to standard output; the fault list in the middle comes from the virtual
// mouse's own help text.
void PrintHelp() {
  std::printf(
      "usage: zelt-config [--virtual[=STATE]] [--fault=SPEC] [--screenshots=FOLDER]\n"
      "\n"
      "  --virtual[=STATE]     use the built-in virtual mouse instead of a real one; STATE keeps\n"
      "                        its 2048 bytes of memory between runs\n"
      "  --fault=SPEC          virtual mouse only: switch on faults (repeatable, or\n"
      "                        comma-separated):\n"
      "%s"
      "  --screenshots=FOLDER  read the mouse, save a picture of every page into FOLDER, and end\n"
      "  --report-first-paint  print the resident memory after the first paint and end (for the\n"
      "                        start-up benchmark)\n"
      "\n"
      "Ctrl+Alt+E opens the engineer page once a mouse has been read.\n",
      zelt::VirtualMouseFaultHelp().c_str());
}

}  // namespace

// Parses the options, hands an ordinary second start over to the running window, builds the
// session into the window and runs the event loop. It exits with 0 after help or a hand-over, with
// 2 for a bad option and with 3 when the session cannot be created or cannot finish after a clean
// loop.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(zelt::gui::kApplicationTitle);
  // Closing the window therefore ends exec below.
  QApplication::setQuitOnLastWindowClosed(true);

  zelt::SessionOptions options;
  // The desktop pointer settings of the DPI page: kept in the user's own file and carried to the
  // running desktop.
  options.pointer_store = zelt::PointerIniStore::DefaultPath();
  options.pointer_desktops = true;
  // Recording reaches the whole desktop through the X server when the window runs on one;
  // elsewhere there is no capture and the recorders take the window's own events.
  options.input_capture = QGuiApplication::platformName() == "xcb" ? zelt::InputCaptureKind::kX11
                                                                   : zelt::InputCaptureKind::kNone;
  QString screenshots;
  bool report_first_paint = false;
  bool with_faults = false;
  // Options are read in order, and the first bad one ends the run with 2 before any window exists.
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--virtual") {
      options.use_virtual = true;
    } else if (arg.startsWith("--virtual=")) {
      options.use_virtual = true;
      // mid(10) drops "--virtual=" and keeps the state file path; "--virtual=" with nothing after
      // it is refused.
      options.virtual_state = arg.mid(10).toStdString();
      if (options.virtual_state.empty()) {
        std::fprintf(stderr, "zelt-config: --virtual= needs a file\n");
        return 2;
      }
    } else if (arg.startsWith("--fault=")) {
      // mid(8) drops "--fault="; the faults parsed so far go in with the new spec, and the result
      // replaces them.
      auto faults = zelt::ParseVirtualMouseFaults(arg.mid(8).toStdString(), options.faults);
      if (!faults) {
        std::fprintf(stderr, "zelt-config: %s\n", faults.error().reason.c_str());
        return 2;
      }
      options.faults = std::move(*faults);
      with_faults = true;
    } else if (arg == "--report-first-paint") {
      report_first_paint = true;
    } else if (arg.startsWith("--screenshots=")) {
      // mid(14) drops "--screenshots=" and keeps the folder.
      screenshots = arg.mid(14);
    } else {
      std::fprintf(stderr, "zelt-config: unknown option %s (see --help)\n", argv[i]);
      return 2;
    }
  }

  // Checked after the loop, so --fault may be given before --virtual.
  if (with_faults && !options.use_virtual) {
    std::fprintf(stderr, "zelt-config: --fault applies to the virtual mouse only; add --virtual\n");
    return 2;
  }

  zelt::gui::SingleInstance instance(zelt::gui::kWindowCaption);
  // Screenshot and first-paint runs skip the single-instance check and may run beside a window
  // that is already open.
  if (screenshots.isEmpty() && !report_first_paint) {
    // When the start is handed over to the running window, this start ends with 0.
    if (instance.HandOverToRunning()) return 0;
    // A failed Listen only prints a warning; this window still opens.
    if (!instance.Listen()) {
      std::fprintf(stderr,
                   "zelt-config: warning: a later start will open a window of its own: %s\n",
                   instance.problem().toLocal8Bit().constData());
    }
  }

  zelt::gui::MainWindow window;
  // The window is passed in as the session's user interface before Attach makes it the session's
  // owner.
  auto session = zelt::AppSession::Create(options, window);
  if (!session) {
    std::fprintf(stderr, "zelt-config: %s\n", session.error().Text().c_str());
    return 3;
  }
  window.Attach(std::move(*session));
  // A later start's raise request brings this window to the front.
  QObject::connect(&instance, &zelt::gui::SingleInstance::raise_requested, &window,
                   &zelt::gui::MainWindow::BringToFront);
  // Set up before show so that the first paint is the one reported.
  if (report_first_paint) zelt::gui::ReportFirstPaintAndQuit(window);
  window.show();
  if (!screenshots.isEmpty()) zelt::gui::StartScreenshotTour(window, screenshots);
  const int code = QApplication::exec();
  // Finish runs after the event loop has ended; its failure turns a clean exit into 3 but leaves a
  // non-zero loop code as it is.
  if (zelt::Status finished = window.session().Finish(); !finished) {
    std::fprintf(stderr, "zelt-config: %s\n", finished.error().Text().c_str());
    return code == 0 ? 3 : code;
  }
  return code;
}
