// zeltctl macro record against a real X server (Xvfb) with a window manager and another
// application: synthetic keys and clicks (xdotool) into the other application's window land in
// the library macro, as `macro show` reads it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/background_program.h"
#include "support/run_program.h"
#include "support/xvfb_server.h"

namespace zelt {
namespace {

using test_support::BackgroundProgram;
using test_support::ProgramResult;
using test_support::RunProgramAtHome;
using test_support::TempDir;
using test_support::XvfbServer;
using Lines = std::vector<std::string>;

// zeltctl with a home and a macro folder of the test's own, on a private X server.
struct RecordShell {
  RecordShell() { std::filesystem::create_directory(dir.path() / "D"); }
  std::vector<std::string> Args(const std::vector<std::string>& command) const {
    std::vector<std::string> args = {"--virtual=" + dir.File("S"), "--virtual-time",
                                     "--mode=eeprom", "--macro-folder=" + dir.File("D")};
    args.insert(args.end(), command.begin(), command.end());
    return args;
  }
  ProgramResult Run(const std::vector<std::string>& command,
                    const std::vector<std::string>& environment = {}) const {
    return RunProgramAtHome(dir.path(), ZELTCTL_PATH, Args(command), environment,
                            std::chrono::seconds(30));
  }
  // Records into M for two seconds (or as `options` say) while `act` runs against the server;
  // the recording's result.
  template <typename Act>
  ProgramResult Record(const XvfbServer& server, Act act,
                       const std::vector<std::string>& options = {"--for=2"}) const {
    std::vector<std::string> command = {"macro", "record", "M"};
    command.insert(command.end(), options.begin(), options.end());
    BackgroundProgram recording(dir.path(), ZELTCTL_PATH, Args(command),
                                {"DISPLAY=" + server.display()});
    EXPECT_TRUE(recording.WaitForError("press Enter to stop", std::chrono::seconds(10)));
    act();
    return recording.Finish(std::chrono::seconds(10));
  }
  // `macro show M`'s event lines.
  Lines Shown() const {
    const ProgramResult shown = Run({"macro", "show", "M"});
    EXPECT_EQ(shown.exit_code, 0) << shown.err;
    Lines lines;
    std::size_t start = 0;
    while (start < shown.out.size()) {
      const std::size_t end = shown.out.find('\n', start);
      std::string line = shown.out.substr(start, end - start);
      if (!line.starts_with("#")) lines.push_back(line);
      start = end == std::string::npos ? shown.out.size() : end + 1;
    }
    return lines;
  }

  TempDir dir;
};

Lines WithoutDelays(const Lines& lines) {
  Lines events;
  for (const auto& line : lines) {
    if (!line.starts_with("0 ")) events.push_back(line);
  }
  return events;
}

// Every press line is followed by the release of the same key or button.
void ExpectEveryPressReleased(const Lines& lines) {
  Lines held;
  for (const auto& line : lines) {
    if (!line.starts_with("1 ") && !line.starts_with("2 ")) continue;
    const std::string name = line.substr(2, line.find(" CODE:") - 2);
    const auto at = std::find(held.begin(), held.end(), name);
    if (line[0] == '1' && at == held.end()) held.push_back(name);
    if (line[0] == '2') {
      EXPECT_NE(at, held.end()) << "a release without its press: " << line;
      if (at != held.end()) held.erase(at);
    }
  }
  EXPECT_TRUE(held.empty()) << "still held at the end: " << ::testing::PrintToString(held);
}

// A desktop with a window manager and another application, the shell's macro M made.
struct RecordDesktop {
  RecordDesktop() {
    EXPECT_TRUE(server.running()) << "Xvfb did not start";
    EXPECT_EQ(server.StartDesktop(), "");
    EXPECT_EQ(shell.Run({"macro", "new", "M"}).exit_code, 0);
  }
  // xdotool against the server; the pointer over the other application's window with --window.
  void Xdotool(std::vector<std::string> args) {
    for (auto& arg : args) {
      if (arg == "OTHER") arg = server.other_window();
    }
    EXPECT_EQ(server.Run("xdotool", args).exit_code, 0) << ::testing::PrintToString(args);
  }
  XvfbServer server;
  RecordShell shell;
};

TEST(MacroRecordCommandThread, AnotherClientsKeyAndClickLandInTheMacro) {
  RecordDesktop desktop;
  XvfbServer& server = desktop.server;
  RecordShell& shell = desktop.shell;
  const ProgramResult recorded = shell.Record(server, [&] {
    desktop.Xdotool({"key", "a"});
    desktop.Xdotool({"mousemove", "--window", "OTHER", "60", "40", "click", "3"});
    desktop.Xdotool({"key", "b"});
  });
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
  EXPECT_FALSE(recorded.timed_out);

  // The click's release where it happened, before the next key.
  const Lines lines = shell.Shown();
  EXPECT_EQ(WithoutDelays(lines),
            (Lines{"10", "1 A CODE:8204", "2 A CODE:0204", "1 RightKey CODE:00A2",
                   "2 RightKey CODE:0022", "1 B CODE:8205", "2 B CODE:0205"}));
  // No delay before the first event; the key and the click came from two xdotool runs, so time
  // passed between them.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1 A CODE:8204");
  const auto release = std::find(lines.begin(), lines.end(), "2 A CODE:0204");
  ASSERT_NE(release, lines.end());
  ASSERT_NE(release + 1, lines.end());
  EXPECT_TRUE(release[1].starts_with("0 ")) << release[1];
  // What the recording printed is what was saved.
  EXPECT_EQ(recorded.out.substr(0, 3), "10\n");
}

TEST(MacroRecordCommandThread, AHeldKeyGivesOnePressLine) {
  RecordDesktop desktop;
  const ProgramResult recorded = desktop.shell.Record(desktop.server, [&] {
    desktop.Xdotool({"keydown", "a", "sleep", "0.8", "keyup", "a"});
  });
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
  EXPECT_EQ(WithoutDelays(desktop.shell.Shown()), (Lines{"10", "1 A CODE:8204", "2 A CODE:0204"}));
}

// Typing into the other application with a fixed delay of 0 ms: each character takes 8 event
// bytes (its press and release and a delay event before each). The recording ends by itself at
// the first press past the budget, says so, and keeps every typed character with its release.
TEST(MacroRecordCommandThread, AFullRecordingEndsByItselfAndIsSaved) {
  RecordDesktop desktop;
  const ProgramResult recorded = desktop.shell.Record(
      desktop.server,
      [&] {
        desktop.Xdotool({"mousemove", "--window", "OTHER", "60", "40", "click", "1"});
        desktop.Xdotool({"type", "--delay", "30", "bcdefghijklmnopqrstuvwxyzbcdefg"});
      },
      {"--delay=fixed:0", "--for=30"});
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
  EXPECT_NE(recorded.err.find("the macro is full"), std::string::npos) << recorded.err;
  const Lines lines = desktop.shell.Shown();
  ExpectEveryPressReleased(lines);
  const Lines events = WithoutDelays(lines);
  // The click that gave the other application the focus (2 bytes: a fixed delay of 0 puts no
  // delay event before a button), then 22 characters: 2 + 8 x 22 = 178 event bytes, past the
  // 186 - 12 a press needs.
  ASSERT_EQ(events.size(), 1u + 2u + 2u * 22u) << ::testing::PrintToString(lines);
  EXPECT_EQ(events[3], "1 B CODE:8205");
  EXPECT_EQ(events.back(), "2 W CODE:021A");
  // What was printed is what was saved (which shows its delay mode as a record tells it: none).
  std::string saved;
  for (std::size_t i = 1; i < lines.size(); ++i) saved += lines[i] + "\n";
  EXPECT_EQ(recorded.out, "010\n" + saved);
}

// zeltctl run in a terminal of the desktop: the user types into the other application, comes
// back to the terminal and presses Enter. The Enter that stopped the recording is not part of the
// macro.
TEST(MacroRecordCommandThread, TheEnterThatStopsTheRecordingIsNotRecorded) {
  RecordDesktop desktop;
  XvfbServer& server = desktop.server;
  const test_support::TempDir run;
  // The terminal's shell keeps zeltctl's output and exit status.
  std::string command = "'" + std::string(ZELTCTL_PATH) + "'";
  for (const auto& arg : desktop.shell.Args({"macro", "record", "M"})) command += " '" + arg + "'";
  command += " >'" + run.File("out") + "' 2>'" + run.File("err") + "'; echo $? >'" +
             run.File("status.tmp") + "'; mv '" + run.File("status.tmp") + "' '" +
             run.File("status") + "'";
  const auto terminal = server.Start("xterm", {"-geometry", "60x6+10+300", "-title",
                                               "recording terminal", "-e", "sh", "-c", command});
  auto wait_for = [](const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ready();
  };
  ASSERT_TRUE(wait_for([&] {
    return test_support::ReadText(run.File("err")).find("press Enter to stop") != std::string::npos;
  })) << test_support::ReadText(run.File("err"));
  const ProgramResult found =
      server.Run("xdotool", {"search", "--onlyvisible", "--name", "^recording terminal$"});
  ASSERT_EQ(found.exit_code, 0);
  const std::string terminal_window = found.out.substr(0, found.out.find('\n'));

  desktop.Xdotool({"mousemove", "--window", "OTHER", "60", "40", "click", "1"});
  ASSERT_TRUE(server.WaitForFocus(server.other_window()));
  desktop.Xdotool({"type", "--delay", "50", "ab"});
  desktop.Xdotool({"windowactivate", "--sync", terminal_window});
  ASSERT_TRUE(server.WaitForFocus(terminal_window));
  desktop.Xdotool({"key", "Return"});
  ASSERT_TRUE(wait_for([&] { return std::filesystem::exists(run.File("status")); }))
      << "the recording did not end on Enter";
  EXPECT_EQ(test_support::ReadText(run.File("status")), "0\n")
      << test_support::ReadText(run.File("err"));

  const Lines lines = desktop.shell.Shown();
  EXPECT_EQ(WithoutDelays(lines),
            (Lines{"10", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "1 A CODE:8204",
                   "2 A CODE:0204", "1 B CODE:8205", "2 B CODE:0205"}));
  EXPECT_FALSE(lines.back().starts_with("0 ")) << "a pause at the end";
}

TEST(MacroRecordCommandThread, WithoutAnXServerItFailsAndKeepsTheMacro) {
  RecordShell shell;
  ASSERT_EQ(shell.Run({"macro", "new", "M"}).exit_code, 0);
  const Lines stored = {"00", "1 B CODE:8205", "2 B CODE:0205"};
  ASSERT_EQ(test_support::RunProgram(ZELTCTL_PATH, shell.Args({"macro", "set", "M"}),
                                     "1 B CODE:8205\n2 B CODE:0205\n")
                .exit_code,
            0);
  ASSERT_EQ(shell.Shown(), stored);
  const ProgramResult failed = shell.Run({"macro", "record", "M", "--for=1"}, {"DISPLAY"});
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_NE(failed.err.find("X server"), std::string::npos) << failed.err;
  EXPECT_EQ(shell.Shown(), stored);

  struct Case {
    std::vector<std::string> args;
    int exit_code;
  };
  for (const Case& c :
       {Case{{"macro", "record"}, 2}, Case{{"macro", "record", "M", "--delay=fixed:2041"}, 2},
        Case{{"macro", "record", "M", "--delay=sometimes"}, 2},
        Case{{"macro", "record", "M", "--for=0"}, 2},
        Case{{"macro", "record", "Nobody", "--for=1"}, 1}}) {
    EXPECT_EQ(shell.Run(c.args, {"DISPLAY"}).exit_code, c.exit_code) << c.args.back();
  }
}

}  // namespace
}  // namespace zelt
