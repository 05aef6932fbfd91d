#pragma once
// The application session in virtual time, on the virtual mouse or on a transport a test builds,
// with a flow UI that records what it was asked to show and a macro folder of its own.

#include <memory>
#include <string>
#include <vector>

#include "app/app_session.h"
#include "emulator/virtual_clock.h"
#include "emulator/virtual_filter_driver.h"
#include "emulator/virtual_mouse.h"
#include "support/mouse_rig.h"
#include "support/run_program.h"

namespace zelt::test_support {

inline Settings SettingsWithMode(int ap_mode) {
  Settings settings;
  SetApMode(settings, ap_mode);
  return settings;
}

// A session made by the composition root; fails the test when it cannot be made.
inline std::unique_ptr<AppSession> MakeSession(SessionOptions options, FlowUi& ui) {
  auto session = AppSession::Create(options, ui);
  EXPECT_TRUE(session.ok()) << (session ? "" : session.error().Text());
  if (!session) std::abort();
  return std::move(*session);
}

// The window's session on the virtual mouse in virtual time.
struct AppRig {
  explicit AppRig(VirtualMouseFaults faults = {}, const DataBuf& memory = BuiltinImage(1),
                  Settings settings = {})
      : session(
            MakeSession(Options(faults, memory, std::move(settings), folder.path(), timeline), ui)),
        clock(*session->virtual_clock()),
        mouse(*session->virtual_mouse()),
        driver(*session->virtual_driver()),
        link(session->link()),
        state(session->state()),
        flows(session->flows()),
        watch(session->watch()) {
    clock.set_pause_observer(
        [this](std::uint32_t ms) { timeline.push_back("pause " + std::to_string(ms)); });
  }

  // Window creation, then the mouse found as its arrival finds it.
  void Start() { EXPECT_TRUE(session->Start().ok()); }

  // Reads the (empty) macro library and makes its first macro, `name` with event lines `lines`
  // after the count line, as the macro page makes one.
  void MakeFirstLibraryMacro(const std::string& name, const std::vector<std::string>& lines) {
    EXPECT_TRUE(state.macro_library.Load().ok());
    EXPECT_TRUE(state.macro_library.AddMacro(name).ok());
    state.macro_editor.LB_PCMacroNameClick(0);
    EXPECT_TRUE(state.macro_editor.CommitRecordedLines(lines).ok());
  }

  std::vector<std::uint8_t> Commands() const { return CommandsOf(mouse); }
  // The (address, length) of every set-write-address request the mouse received.
  std::vector<std::pair<int, int>> WriteAddresses() const {
    std::vector<std::pair<int, int>> writes;
    for (const auto& request : mouse.requests()) {
      if (request[1] != Byte(Command::SetWriteAddressCmd)) continue;
      writes.emplace_back(request[2] | request[3] << 8, request[4] | request[5] << 8);
    }
    return writes;
  }

  TempDir folder;
  RecordingUi ui;
  // Every pause and every report, in the order they happened: "pause 10", "> 04 01 00 ...",
  // "< 04 a6 ...".
  std::vector<std::string> timeline;
  std::unique_ptr<AppSession> session;
  VirtualClock& clock;
  VirtualMouse& mouse;
  VirtualFilterDriver& driver;
  DeviceLink& link;
  AppState& state;
  ConfigFlows& flows;
  PresenceWatch& watch;

 private:
  static SessionOptions Options(VirtualMouseFaults faults, const DataBuf& memory, Settings settings,
                                const std::filesystem::path& folder,
                                std::vector<std::string>& timeline) {
    SessionOptions options;
    options.trace = [&timeline](const std::string& line) { timeline.push_back(line); };
    options.use_virtual = true;
    options.virtual_time = true;
    options.virtual_memory = memory;
    options.faults = std::move(faults);
    options.settings = std::move(settings);
    options.macro_folder = folder;
    return options;
  }
};

}  // namespace zelt::test_support
