// zeltctl commands that run the window's configuration flows: read, show, save, load, reset,
// apply and watch. Each starts as the window does (built-in image 1, the start-up timer running),
// finds the mouse, runs the connect check and then the flow of the button it stands for.

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/app_session.h"
#include "cli/cli.h"
#include "cli/config_report.h"
#include "cli/config_run.h"
#include "device/platform.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

// At most one FILE and the option `flag`, in any order; false for anything else.
bool FileAndFlag(std::span<const std::string> args, std::string_view flag,
                 std::optional<std::string>& file, bool& flag_given) {
  for (const auto& arg : args) {
    if (arg == flag) {
      flag_given = true;
    } else if (!file && arg.rfind("--", 0) != 0) {
      file = arg;
    } else {
      return false;
    }
  }
  return true;
}

int Read(Context& context, std::span<const std::string> args) {
  bool full = false;
  std::optional<std::string> file;
  if (!FileAndFlag(args, "--full", file, full)) {
    return Fail(kExitUsage, "usage: read [--full] [FILE]");
  }
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  if (file && run->state().driver_only()) {
    // The driver-only connect fills the working copies, not the mouse image.
    return Fail(kExitUsage, "in driver-only mode the configuration lives in the driver; use save");
  }
  // A file receives the whole image, so it is read whole: a partial read holds only the first
  // 255 bytes of the mouse, and the rest would be placeholders.
  code = run->Connect(full || file.has_value());
  if (code != kExitOk || !file) return code;
  if (Status written = WriteFileAtomic(*file, run->state().data_buf); !written) {
    return Fail(kExitFile, written.error().Text());
  }
  return kExitOk;
}

int Show(Context& context, std::span<const std::string> args) {
  bool json = false;
  for (const auto& arg : args) {
    if (arg != "--json") return Fail(kExitUsage, "usage: show [--json]");
    json = true;
  }
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  code = run->Connect(false);
  if (code != kExitOk) return code;
  const std::string report = json ? ConfigReportJson(run->state()) : ConfigReportText(run->state());
  std::fputs(report.c_str(), stdout);
  return kExitOk;
}

int Save(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: save FILE");
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  // The save runs the connect check (with a full read) itself.
  if (!run->Open()) return kExitDevice;
  run->ui.set_profile_path(args[0]);
  return run->Report(run->flows().BtnSaveClick());
}

// Connects, then runs `flow` as the window's button would after the connect.
template <typename Flow>
int AfterConnect(Context& context, Flow flow) {
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  code = run->Connect(false);
  if (code != kExitOk) return code;
  return run->Report(flow(*run));
}

int Load(Context& context, std::span<const std::string> args) {
  std::optional<std::string> file;
  bool force = false;
  if (!FileAndFlag(args, "--force", file, force) || !file) {
    return Fail(kExitUsage, "usage: load FILE [--force]");
  }
  return AfterConnect(context, [&file, force](ConfigRun& run) {
    run.ui.set_profile_path(*file);
    // A file that fails its checks is written only when the command line says so.
    run.ui.set_yes_to_questions(force);
    return run.flows().BtnLoadClick();
  });
}

int Reset(Context& context, std::span<const std::string> args) {
  if (args.size() != 1 || (args[0] != "1" && args[0] != "2" && args[0] != "3")) {
    return Fail(kExitUsage, "usage: reset 1|2|3");
  }
  const int number = args[0][0] - '0';
  return AfterConnect(context, [number](ConfigRun& run) { return run.flows().ResetClick(number); });
}

int Apply(Context& context, std::span<const std::string> args) {
  if (!args.empty()) return Fail(kExitUsage, "apply takes no arguments");
  return AfterConnect(context, [](ConfigRun& run) { return run.flows().BtnApplyClick(); });
}

int Watch(Context& context, std::span<const std::string> args) {
  constexpr std::string_view kUsage = "usage: watch [--for=SECONDS] [--count]";
  std::optional<double> seconds;
  bool count_interfaces = false;
  for (const auto& arg : args) {
    if (arg == "--count") {
      count_interfaces = true;
      continue;
    }
    if (arg.rfind("--for=", 0) != 0) return Fail(kExitUsage, std::string(kUsage));
    auto value = ParseNumber(arg.substr(6));
    if (!value) return Fail(kExitUsage, "--for takes a whole number of seconds");
    seconds = *value;
  }
  int code = kExitOk;
  auto run = ConfigRun::Create(context, code);
  if (!run) return code;
  run->flows().Start();

  // A real mouse's arrival and removal are announced by the system; the virtual one is only
  // found by counting.
  if (!context.options.use_virtual && !count_interfaces) {
    if (Status listening = run->session.ListenForDevices(); !listening) {
      std::fprintf(stderr, "zeltctl: counting devices every 3 s: %s\n",
                   listening.error().Text().c_str());
    }
  }
  PresenceWatch& watch = run->session.watch();
  const std::optional<int> monitor_fd = run->session.device_monitor_fd();
  using Steady = std::chrono::steady_clock;
  const auto end =
      seconds ? Steady::now() + std::chrono::milliseconds(static_cast<long long>(*seconds * 1000))
              : Steady::time_point::max();
  std::optional<ConnectionState> shown;
  for (;;) {
    const AppState& state = run->state();
    if (state.connection != shown) {
      shown = state.connection;
      std::printf("%s\n", ConnectionStateName(state.connection));
      std::fflush(stdout);
    }
    const std::optional<unsigned> tick = watch.NextTickMs();
    int wait = tick ? static_cast<int>(*tick) : -1;
    if (seconds) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - Steady::now()).count();
      if (left <= 0) break;
      // poll takes an int; a long watch waits in slices of at most a day.
      const int slice = static_cast<int>(std::min<long long>(left, 24LL * 3600 * 1000));
      wait = wait < 0 ? slice : std::min(wait, slice);
    }
    // Without a monitor the poll only waits.
    pollfd event{monitor_fd.value_or(-1), POLLIN, 0};
    const int ready = poll(&event, monitor_fd ? 1 : 0, wait);
    if (ready > 0) {
      // Kept for the handler, which runs on the next turn (at once while the timer runs).
      run->session.TakeDeviceNotices();
    } else if (ready == 0 && tick && Steady::now() < end) {
      watch.DevTimerTimer();
    }
  }
  return kExitOk;
}

constexpr Command kCommands[] = {
    {"read", "[--full] [FILE]",
     "connect and read the configuration (255 bytes, or all 2048 with --full or FILE); FILE "
     "receives the 2048-byte image",
     Read},
    {"show", "[--json]", "read, then print the configuration as the editor shows it", Show},
    {"save", "FILE", "read everything from the mouse (or driver) and save it as a profile", Save},
    {"load", "FILE [--force]",
     "load a profile and write it to the mouse (or driver); a file whose size, section checks or "
     "vendor and product codes are wrong is refused (exit 3) unless --force is given",
     Load},
    {"reset", "1|2|3",
     "write default configuration 1, 2 or 3 (the reset file in the macro folder when present, "
     "else built-in image 1)",
     Reset},
    {"apply", "", "read, then write the configuration back unchanged", Apply},
    {"watch", "[--for=SECONDS] [--count]",
     "run the presence watch and print each state change (searching, connected, refused, no "
     "device, read failed); --count counts the HID devices every 3 s instead of listening for "
     "them to come and go",
     Watch},
};

}  // namespace

std::span<const Command> ConfigCommands() { return kCommands; }

}  // namespace zelt::cli
