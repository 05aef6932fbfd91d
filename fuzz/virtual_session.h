#pragma once
// What the fuzz targets that drive the window's flows share: the composition root on the virtual
// mouse in virtual time with a flow UI that shows nothing, its macro folder the scratch folder.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_session.h"
#include "config/builtin_images.h"
#include "emulator/virtual_mouse.h"
#include "scratch_folder.h"

namespace zelt::fuzz {

class SilentUi final : public FlowUi {
 public:
  std::optional<std::filesystem::path> ChooseProfileToSave() override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseProfileToLoad() override { return std::nullopt; }
  // Nothing the checks question is written.
  bool AskYesNo(std::string_view) override { return false; }
};

// A started session on a virtual mouse holding `memory`, with the scratch folder as its macro
// folder.
inline std::unique_ptr<AppSession> StartVirtualSession(FlowUi& ui,
                                                       const DataBuf& memory = BuiltinImage(1)) {
  SessionOptions options;
  options.use_virtual = true;
  options.virtual_time = true;
  options.virtual_memory = memory;
  options.settings = Settings();
  options.macro_folder = ScratchFolder();
  auto session = AppSession::Create(options, ui);
  Require(session.ok());
  Require((*session)->Start().ok());
  return std::move(*session);
}

// One session for the whole run, started again for each input as the window starts: the virtual
// mouse holds `memory` again (its request log emptied), and the flows begin anew from built-in
// image 1 and open the mouse again. A fresh session for every input cost the targets a good part
// of their time.
inline AppSession& RestartedVirtualSession(const DataBuf& memory = BuiltinImage(1)) {
  static SilentUi ui;
  static const std::unique_ptr<AppSession> session = StartVirtualSession(ui, memory);
  session->virtual_mouse()->set_memory(memory);
  session->virtual_mouse()->ClearRequests();
  Require(session->Start().ok());
  return *session;
}

}  // namespace zelt::fuzz
