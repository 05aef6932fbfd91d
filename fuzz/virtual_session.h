#pragma once
// What the fuzz targets that drive the window's flows share: the composition root on the virtual
// mouse in virtual time with a flow UI that shows nothing, and a scratch folder of the process's
// own for the files a flow reads.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_session.h"
#include "config/builtin_images.h"

namespace zelt::fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

class SilentUi final : public FlowUi {
 public:
  std::optional<std::filesystem::path> ChooseProfileToSave() override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseProfileToLoad() override { return std::nullopt; }
};

// One folder per process, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelt-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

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

}  // namespace zelt::fuzz
