#pragma once
// A private X server for a test: Xvfb on a display number it picks itself (so tests running side
// by side never collide), stopped when this object goes. xdotool runs against it with Run.
// StartDesktop makes it a desktop as a user has one: a window manager and another application.

#include <memory>
#include <string>
#include <vector>

#include "support/background_program.h"
#include "support/run_program.h"

namespace zelt::test_support {

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return !display_.empty(); }
  // ":N"
  const std::string& display() const { return display_; }
  // A program (xdotool) against this server, stopped after 20 seconds at most.
  ProgramResult Run(const std::string& program, const std::vector<std::string>& args) const;
  // A program that runs beside the test against this server.
  std::unique_ptr<BackgroundProgram> Start(const std::string& program,
                                           const std::vector<std::string>& args) const;

  // Starts the openbox window manager and another client, an xterm: a click into its window
  // starts an implicit pointer grab for it, and it takes the keys while it has the focus, which
  // it has once this returns. Empty when all is up, else what did not come up within 30 seconds.
  std::string StartDesktop();
  // The other client's window, as xdotool names it.
  const std::string& other_window() const { return other_window_; }
  // Waits until `window` has the focus the window manager gives; false after 30 seconds.
  bool WaitForFocus(const std::string& window) const;

 private:
  std::string ActiveWindow() const;

  int pid_ = -1;
  std::string display_;
  TempDir home_;
  std::unique_ptr<BackgroundProgram> window_manager_;
  std::unique_ptr<BackgroundProgram> other_client_;
  std::string other_window_;
};

// The full path of an installed program (/usr/bin, /usr/local/bin), else the name as given.
std::string InstalledProgram(const std::string& program);

}  // namespace zelt::test_support
