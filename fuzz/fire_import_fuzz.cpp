// Feeds outside bytes to "Import Fire Macro" as a file on disk: the fire page opened on the
// virtual mouse in virtual time, the file imported, then the gun key confirm. Besides running under
// the address checks it holds the import to its promises: the mouse's fire area gets exactly the
// file's first 256 bytes (a shorter file only as far as it reaches), nothing outside the fire
// area changes, and a confirm right after the import writes the imported records back unchanged.

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "app/app_session.h"
#include "config/builtin_images.h"
#include "config/layout.h"
#include "emulator/virtual_mouse.h"
#include "util/file_io.h"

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

// One folder per process for the imported file and the macro folder.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelt-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

bool InFireArea(std::size_t address) {
  return address >= regions::kFireArea.offset &&
         address < regions::kFireArea.offset + regions::kFireArea.length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file_bytes(data, size);
  const std::filesystem::path file = Folder() / "fire.bin";
  Require(WriteFileAtomic(file, file_bytes).ok());

  SilentUi ui;
  SessionOptions options;
  options.use_virtual = true;
  options.virtual_time = true;
  options.settings = Settings();
  options.macro_folder = Folder();
  auto session = AppSession::Create(options, ui);
  Require(session.ok());
  AppSession& s = **session;
  Require(s.Start().ok());
  ConfigFlows& flows = s.flows();
  Require(flows.ReadDevInfo(false) == FlowOutcome::kDone);
  Require(flows.OpenFirePage() == FlowOutcome::kDone);
  const DataBuf before = s.virtual_mouse()->memory();

  Require(flows.ImportFireMacro(file) == FlowOutcome::kDone);
  const DataBuf imported = s.virtual_mouse()->memory();
  for (std::size_t address = 0; address < imported.size(); ++address) {
    const std::size_t in_file = address - regions::kFireArea.offset;
    if (InFireArea(address) && in_file < size) {
      Require(imported[address] == data[in_file]);
    } else {
      Require(imported[address] == before[address]);
    }
  }

  Require(flows.WriteFireMacros() == FlowOutcome::kDone);
  const DataBuf confirmed = s.virtual_mouse()->memory();
  Require(std::equal(confirmed.begin() + regions::kFireArea.offset,
                     confirmed.begin() + regions::kFireArea.offset + regions::kFireArea.length,
                     imported.begin() + regions::kFireArea.offset));
  return 0;
}
