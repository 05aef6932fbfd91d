// zeltctl macro record against a real X server (Xvfb): another client's synthetic keys and
// clicks (xdotool) land in the library macro, as `macro show` reads it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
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
  // Records into M for two seconds while `act` runs against the server; the recording's result.
  template <typename Act>
  ProgramResult Record(const XvfbServer& server, Act act) const {
    BackgroundProgram recording(dir.path(), ZELTCTL_PATH, Args({"macro", "record", "M", "--for=2"}),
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

TEST(MacroRecordCommandThread, AnotherClientsKeyAndClickLandInTheMacro) {
  XvfbServer server;
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  RecordShell shell;
  ASSERT_EQ(shell.Run({"macro", "new", "M"}).exit_code, 0);
  const ProgramResult recorded = shell.Record(server, [&] {
    EXPECT_EQ(server.Run("xdotool", {"key", "a"}).exit_code, 0);
    EXPECT_EQ(server.Run("xdotool", {"click", "3"}).exit_code, 0);
  });
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
  EXPECT_FALSE(recorded.timed_out);

  const Lines lines = shell.Shown();
  EXPECT_EQ(WithoutDelays(lines), (Lines{"10", "1 A CODE:8204", "2 A CODE:0204",
                                         "1 RightKey CODE:00A2", "2 RightKey CODE:0022"}));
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
  XvfbServer server;
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  RecordShell shell;
  ASSERT_EQ(shell.Run({"macro", "new", "M"}).exit_code, 0);
  const ProgramResult recorded = shell.Record(server, [&] {
    EXPECT_EQ(server.Run("xdotool", {"keydown", "a", "sleep", "0.8", "keyup", "a"}).exit_code, 0);
  });
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
  EXPECT_EQ(WithoutDelays(shell.Shown()), (Lines{"10", "1 A CODE:8204", "2 A CODE:0204"}));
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
