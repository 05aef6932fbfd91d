// zeltctl commands that meet the desktop and run worker threads: the key test and the desktop
// pointer settings.

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "keys/key_test.h"
#include "perf/pointer_desktop.h"
#include "perf/pointer_ini_store.h"
#include "perf/pointer_settings_editor.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

// Prints each blink once, as it starts ("button 3"), and each countdown caption. The worker and
// the main thread both print, so one lock keeps lines whole.
class ConsoleKeyTestView : public KeyTestView {
 public:
  void SetKeyButtonVisible(int button, bool visible) override {
    // The worker thread and the main thread call into the view, so this lock keeps their lines
    // whole.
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
  // Flushed at once so each line appears as it happens even when stdout is a pipe.
  static void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

  std::mutex mutex_;
  // Hides per button. A button that is not yet in the map starts at 0, so its first hide prints.
  std::map<int, unsigned> hides_;
};

int KeyTestCommand(Context& context, std::span<const std::string> args) {
  std::optional<std::uint64_t> seconds;
  for (const auto& arg : args) {
    // Every argument must start with "--for="; when several are given, the last one wins.
    if (arg.rfind("--for=", 0) != 0) return Fail(kExitUsage, "usage: key-test [--for=SECONDS]");
    // The text after the six-character prefix "--for=" is the number.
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
  KeyTest& key_test = session->key_test();
  key_test.SetView(&view);
  // The view is this command's; the session's test outlives it.
  struct ClearView {
    KeyTest& test;
    ~ClearView() { test.SetView(nullptr); }
  } clear_view{key_test};
  if (Status started = key_test.btn_TestKeysClick(); !started) {
    return Fail(kExitDevice, started.error().Text());
  }
  // The --for bound is compared with the number of timer steps taken. The loop also ends as soon
  // as the test stops running on its own.
  for (std::uint64_t ticks = 0; key_test.running(); ++ticks) {
    if (seconds && ticks >= *seconds) {
      key_test.End();
      break;
    }
    // Sleep first, then the timer step, so each step follows one full timer period.
    session->clock().SleepMs(kTestTimerMs);
    key_test.TestTimerTimer();
  }
  std::printf("key test ended\n");
  return kExitOk;
}

void PrintPointerSettings(const PointerSettingsEditor& editor) {
  const auto& state = editor.state();
  std::printf("speed %d (MouseSensitivity %d)\n", state.speed_level, state.sensitivity);
  std::printf("precision %s (MouseSpeed %d, MouseThreshold1 %d, MouseThreshold2 %d)\n",
              state.precision.on() ? "on" : "off", state.precision.mouse_speed,
              state.precision.threshold1, state.precision.threshold2);
  std::printf("double-click %d (%d ms)\n", state.double_click_level, state.double_click_ms);
  if (state.scroll.one_screen) {
    std::printf("scroll screen\n");
  } else {
    std::printf("scroll %d\n", state.scroll.level);
  }
}

// Applies one NAME=VALUE of `pointer set`; false when it is not one of the settings or its value
// is out of range.
bool SetPointerValue(PointerSettingsEditor& editor, const std::string& assignment) {
  const auto equals = assignment.find('=');
  if (equals == std::string::npos) return false;
  const std::string name = assignment.substr(0, equals), value = assignment.substr(equals + 1);
  // A non-number, or a value above kPointerLevelCount, becomes 0, and SetLevel's result then
  // decides acceptance.
  auto level = [&]() -> int {
    auto number = ParseNumber(value);
    return number && *number <= static_cast<std::uint32_t>(kPointerLevelCount)
               ? static_cast<int>(*number)
               : 0;
  };
  if (name == "speed") return editor.SetLevel(PointerSlider::kSpeed, level());
  if (name == "double-click") return editor.SetLevel(PointerSlider::kDoubleClick, level());
  if (name == "precision") {
    if (value != "on" && value != "off") return false;
    editor.SetPrecisionOn(value == "on");
    return true;
  }
  if (name == "scroll") {
    if (value == "screen") {
      editor.SetOneScreen(true);
      return true;
    }
    // One-screen scrolling is turned off only after SetLevel has reported success.
    if (!editor.SetLevel(PointerSlider::kScroll, level())) return false;
    editor.SetOneScreen(false);
    return true;
  }
  return false;
}

int PointerCommand(Context&, std::span<const std::string> args) {
  constexpr const char* kUsage =
      "usage: pointer show | pointer set [speed=1..11] [precision=on|off] [double-click=1..11] "
      "[scroll=1..11|screen]";
  // `show` must stand alone, and `set` needs at least one assignment; any other first word is a
  // usage error.
  if (args.empty() || (args[0] == "show" && args.size() != 1) ||
      (args[0] == "set" && args.size() < 2) || (args[0] != "show" && args[0] != "set")) {
    return Fail(kExitUsage, kUsage);
  }
  auto path = PointerIniStore::DefaultPath();
  if (!path) return Fail(kExitFile, "no home folder to keep the pointer settings in");
  PointerIniStore store(*path);
  // The settings file is checked before any desktop is created or touched.
  if (Status readable = store.CheckReadable(); !readable) {
    return Fail(kExitFile, "cannot read the pointer settings: " + readable.error().Text());
  }
  auto owned_desktops = CreatePlatformPointerDesktops();
  std::vector<PointerDesktop*> desktops;
  for (auto& desktop : owned_desktops) desktops.push_back(desktop.get());
  PointerSettingsEditor editor(store, desktops);
  // Refresh runs before any assignment, and `show` prints the refreshed state as it is.
  editor.Refresh();
  if (args[0] == "set") {
    // Assignments apply in order. The first bad one ends the command before Apply is reached.
    for (const auto& assignment : args.subspan(1)) {
      if (!SetPointerValue(editor, assignment)) {
        return Fail(kExitUsage, "bad setting '" + assignment + "'; " + kUsage);
      }
    }
    if (Status applied = editor.Apply(); !applied) {
      return Fail(kExitFile, "cannot keep the pointer settings: " + applied.error().Text());
    }
  }
  // After `set`, the printed state is the one Apply kept.
  PrintPointerSettings(editor);
  return kExitOk;
}

// The entries list name, arguments, help text and handler, in that order.
constexpr Command kCommands[] = {
    {"key-test", "[--for=SECONDS]",
     "the factory key test: print each mouse button pressed (\"button 3\") and the countdown; "
     "ends five quiet seconds after the last press, or after SECONDS",
     KeyTestCommand},
    {"pointer",
     "show | set [speed=1..11] [precision=on|off] [double-click=1..11] [scroll=1..11|screen]",
     "show the desktop pointer settings, or change them: kept in ~/.config/zelt507k/pointer.ini "
     "and carried to GNOME, KDE and the X server at once",
     PointerCommand},
};

}  // namespace

std::span<const Command> DesktopCommands() { return kCommands; }

}  // namespace zelt::cli
