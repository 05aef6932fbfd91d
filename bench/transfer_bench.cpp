// Times block transfers and the configuration flows built on them against the virtual mouse with
// real pauses, and prints each wall time next to the protocol floor: the sum of the pauses the
// protocol mandates for that work. The ratio shows what the host side adds on top of the mandated
// waiting; the target is at most 1.03.
//
// Usage: transfer_bench [REPEATS]   (default 3; the best of the repeats is reported)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/app_session.h"
#include "config/builtin_images.h"
#include "device/device_link.h"
#include "device/device_memory.h"
#include "emulator/virtual_clock.h"
#include "emulator/virtual_mouse.h"

namespace {

using namespace zelt;

struct Figure {
  double wall_ms;
  double floor_ms;
};

// A flow UI that shows nothing and answers no dialog.
class SilentUi final : public FlowUi {
 public:
  std::optional<std::filesystem::path> ChooseProfileToSave() override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseProfileToLoad() override { return std::nullopt; }
  bool AskYesNo(std::string_view) override { return false; }
};

using Work = std::function<void(DeviceLink&, FlowUi&, Clock&, VirtualMouse&)>;

Figure Measure(const Work& transfer, int repeats) {
  Figure best{1e300, 0};
  for (int r = 0; r < repeats; ++r) {
    VirtualMouse mouse(BuiltinImage(1));
    SteadyClock steady;
    CountingClock clock(steady);
    DeviceLink link(mouse, nullptr, clock);
    SilentUi ui;
    if (!link.OpenMouse()) std::abort();
    const auto start = std::chrono::steady_clock::now();
    transfer(link, ui, clock, mouse);
    const auto end = std::chrono::steady_clock::now();
    const double wall = std::chrono::duration<double, std::milli>(end - start).count();
    if (wall < best.wall_ms) best = {wall, static_cast<double>(clock.total_paused_ms())};
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  DataBuf image = BuiltinImage(2);
  std::vector<std::uint8_t> buffer(kImageSize);
  // The window's flows: the connect check with its partial read, then an apply of what was read,
  // which reads back what it wrote (its pressed-button pause counts towards the floor like every
  // other pause).
  const auto flow = [](bool apply) {
    return [apply](DeviceLink&, FlowUi& ui, Clock& clock, VirtualMouse& mouse) {
      SessionOptions options;
      options.transport = &mouse;
      options.clock = &clock;
      options.settings = Settings();
      options.macro_folder = ".";
      auto session = AppSession::Create(options, ui);
      if (!session || !(*session)->link().OpenMouse()) std::abort();
      ConfigFlows& flows = (*session)->flows();
      if (flows.ReadDevInfo(false) != FlowOutcome::kDone) std::abort();
      if (apply && flows.BtnApplyClick() != FlowOutcome::kDone) std::abort();
    };
  };
  struct Case {
    const char* name;
    Work transfer;
  };
  const Case cases[] = {
      {"read 255 bytes",
       [&](DeviceLink& l, FlowUi& ui, Clock&, VirtualMouse&) {
         if (!ReadMemory(l, ui, 0, 255, buffer)) std::abort();
       }},
      {"read 2048 bytes",
       [&](DeviceLink& l, FlowUi& ui, Clock&, VirtualMouse&) {
         if (!ReadMemory(l, ui, 0, 2048, buffer)) std::abort();
       }},
      {"write 255 bytes",
       [&](DeviceLink& l, FlowUi& ui, Clock&, VirtualMouse&) {
         if (!WriteMemory(l, ui, 0, 255, image)) std::abort();
       }},
      {"verified 255 bytes",
       [&](DeviceLink& l, FlowUi& ui, Clock&, VirtualMouse&) {
         if (!WriteMemoryVerified(l, ui, 0, 255, image)) std::abort();
       }},
      {"verified image write",
       [&](DeviceLink& l, FlowUi& ui, Clock&, VirtualMouse&) {
         if (!WriteImageVerified(l, ui, image)) std::abort();
       }},
      {"connect check", flow(false)},
      {"connect, then apply", flow(true)},
  };
  std::printf("%-22s %12s %12s %8s\n", "transfer", "wall ms", "floor ms", "ratio");
  bool within_target = true;
  for (const auto& c : cases) {
    Figure f = Measure(c.transfer, repeats);
    const double ratio = f.wall_ms / f.floor_ms;
    within_target = within_target && ratio <= 1.03;
    std::printf("%-22s %12.1f %12.0f %8.4f\n", c.name, f.wall_ms, f.floor_ms, ratio);
  }
  std::printf("target: ratio <= 1.03 for each: %s\n", within_target ? "met" : "NOT met");
  return 0;
}
