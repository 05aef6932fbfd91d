#pragma once
// A private X server for a test: Xvfb on a display number it picks itself (so tests running side
// by side never collide), stopped when this object goes. xdotool runs against it with Run.

#include <string>
#include <vector>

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

 private:
  int pid_ = -1;
  std::string display_;
  TempDir home_;
};

}  // namespace zelt::test_support
