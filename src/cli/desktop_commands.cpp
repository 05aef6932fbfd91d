// zeltctl commands that meet the desktop and run worker threads: the key test.

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "keys/key_test.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

// Prints each blink once, as it starts ("button 3"), and each countdown caption. The worker and
// the main thread both print, so one lock keeps lines whole.
class ConsoleKeyTestView : public KeyTestView {
 public:
  void SetKeyButtonVisible(int button, bool visible) override {
    std::lock_guard lock(mutex_);
    // A blink hides its button twice; the first hide of each pair starts a blink.
    if (!visible && hides_[button]++ % 2 == 0) Print("button " + std::to_string(button));
  }
  void ShowCountdown(std::string_view caption) override {
    std::lock_guard lock(mutex_);
    Print(std::string(caption));
  }
  void RestoreTestButtonText() override {}
  void SetTestButtonEnabled(bool) override {}
  void SetTestTimerRunning(bool) override {}
  void SetPresenceTimerRunning(bool) override {}
  void CloseMenus() override {}

 private:
  static void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

  std::mutex mutex_;
  std::map<int, unsigned> hides_;
};

int KeyTestCommand(Context& context, std::span<const std::string> args) {
  std::optional<std::uint64_t> seconds;
  for (const auto& arg : args) {
    if (arg.rfind("--for=", 0) != 0) return Fail(kExitUsage, "usage: key-test [--for=SECONDS]");
    auto value = ParseNumber(arg.substr(6));
    if (!value) return Fail(kExitUsage, "--for takes a whole number of seconds");
    seconds = *value;
  }
  // The poller and the timer run side by side in real time; counted pauses would let the
  // poller's time run ahead of the timer's.
  if (context.options.virtual_time) {
    return Fail(kExitUsage, "key-test runs in real time; leave out --virtual-time");
  }
  int code = kExitOk;
  AppSession* session = Session(context, code);
  if (!session) return code;
  if (Status opened = session->link().OpenMouse(); !opened) {
    return Fail(kExitDevice, "no ZELT507K mouse found: " + opened.error().Text());
  }
  ConsoleKeyTestView view;
  KeyTest key_test(session->link(), session->clock(), view);
  key_test.btn_TestKeysClick();
  for (std::uint64_t ticks = 0; key_test.running(); ++ticks) {
    if (seconds && ticks >= *seconds) {
      key_test.End();
      break;
    }
    session->clock().SleepMs(kTestTimerMs);
    key_test.TestTimerTimer();
  }
  std::printf("key test ended\n");
  return kExitOk;
}

constexpr Command kCommands[] = {
    {"key-test", "[--for=SECONDS]",
     "the factory key test: print each mouse button pressed (\"button 3\") and the countdown; "
     "ends five quiet seconds after the last press, or after SECONDS",
     KeyTestCommand},
};

}  // namespace

std::span<const Command> DesktopCommands() { return kCommands; }

}  // namespace zelt::cli
