// Feeds outside bytes to the adoption of an image as a mouse hands it over: the section checks,
// every editor's reading of its fields, and the building of the image that an apply sends, all
// through the window's buttons on the virtual mouse in virtual time. Besides running under the
// address checks it holds the round trip to its promise: once an image has been through the
// editors, reading and applying it again changes nothing in the mouse.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "app/app_session.h"
#include "config/builtin_images.h"
#include "emulator/virtual_mouse.h"

namespace {

using namespace zelt;

void Require(bool condition) {
  if (!condition) std::abort();
}

class SilentUi final : public FlowUi {
 public:
  std::optional<std::filesystem::path> ChooseProfileToSave() override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseProfileToLoad() override { return std::nullopt; }
};

// The mouse's memory after a connect and an apply of what was read.
DataBuf ReadAndApply(const DataBuf& memory) {
  SilentUi ui;
  SessionOptions options;
  options.use_virtual = true;
  options.virtual_time = true;
  options.virtual_memory = memory;
  options.settings = Settings();
  options.macro_folder = ".";
  auto session = AppSession::Create(options, ui);
  Require(session.ok());
  AppSession& s = **session;
  Require(s.Start().ok());
  ConfigFlows& flows = s.flows();
  // Codes the mouse may refuse leave nothing read and nothing to compare.
  if (flows.ReadDevInfo(false) != FlowOutcome::kDone) return memory;
  Require(flows.BtnApplyClick() == FlowOutcome::kDone);
  return s.virtual_mouse()->memory();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DataBuf image = BuiltinImage(1);
  std::copy_n(data, std::min(size, image.size()), image.begin());
  const DataBuf once = ReadAndApply(image);
  Require(ReadAndApply(once) == once);
  return 0;
}
