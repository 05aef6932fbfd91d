// zeltctl's desktop commands, run as a person runs them, against the virtual mouse.

#include <gtest/gtest.h>

#include <fstream>

#include "support/run_program.h"

namespace zelt {
namespace {

using test_support::ReadText;
using test_support::RunProgramAtHome;
using test_support::RunZeltctl;
using test_support::TempDir;

TEST(ZeltctlKeyTestThread, PrintsTheBlinkThenCountsDownAfterIt) {
  // Button 3 is held from 200 ms to 300 ms: its blink covers the first tick, so the countdown
  // starts at the second.
  auto run = RunZeltctl({"--virtual", "--fault=buttons=0x4@200+100", "key-test", "--for=3"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "button 3\n5...\n4...\nkey test ended\n");
}

TEST(ZeltctlKeyTestThread, QuietTestCountsDownUntilItsTimeIsUp) {
  auto run = RunZeltctl({"--virtual", "key-test", "--for=2"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "5...\n4...\nkey test ended\n");
}

TEST(ZeltctlKeyTestThread, RefusesVirtualTimeAndBadArguments) {
  EXPECT_EQ(RunZeltctl({"--virtual", "--virtual-time", "key-test"}).exit_code, 2);
  EXPECT_EQ(RunZeltctl({"--virtual", "key-test", "--for=soon"}).exit_code, 2);
  EXPECT_EQ(RunZeltctl({"--virtual", "--fault=silent", "key-test", "--for=1"}).exit_code, 0);
}

// zeltctl in a home of the test's own, with GNOME's settings in GLib's key file and no X server.
struct PointerHome {
  test_support::ProgramResult Run(const std::vector<std::string>& args) {
    return RunProgramAtHome(home.path(), ZELTCTL_PATH, args,
                            {"GSETTINGS_BACKEND=keyfile", "DISPLAY"});
  }
  std::string Config(const std::string& file) const {
    return ReadText((home.path() / ".config" / file).string());
  }
  void WriteConfig(const std::string& file, const std::string& text) const {
    std::filesystem::create_directories((home.path() / ".config" / file).parent_path());
    std::ofstream(home.path() / ".config" / file) << text;
  }
  TempDir home;
};

TEST(ZeltctlPointer, SetSpeedWritesTheStoreAndGnomeAndShowReadsThemBack) {
  PointerHome home;
  auto set = home.Run({"pointer", "set", "speed=1"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  const std::string store = home.Config("zelt507k/pointer.ini");
  EXPECT_NE(store.find("[Mouse]\n"), std::string::npos) << store;
  EXPECT_NE(store.find("MouseSensitivity=1\n"), std::string::npos) << store;
  const std::string gnome = home.Config("glib-2.0/settings/keyfile");
  EXPECT_NE(gnome.find("[org/gnome/desktop/peripherals/mouse]"), std::string::npos) << gnome;
  EXPECT_NE(gnome.find("speed=-1.0"), std::string::npos) << gnome;

  auto show = home.Run({"pointer", "show"});
  ASSERT_EQ(show.exit_code, 0) << show.err;
  EXPECT_EQ(show.out,
            "speed 1 (MouseSensitivity 1)\n"
            "precision on (MouseSpeed 1, MouseThreshold1 6, MouseThreshold2 10)\n"
            "double-click 7 (480 ms)\n"
            "scroll 3\n");

  // GNOME's own value, changed behind our back, is what the desktop runs with: it wins.
  home.WriteConfig("glib-2.0/settings/keyfile",
                   "[org/gnome/desktop/peripherals/mouse]\nspeed=1.0\naccel-profile='flat'\n");
  show = home.Run({"pointer", "show"});
  EXPECT_EQ(show.out.substr(0, show.out.find('\n')), "speed 11 (MouseSensitivity 20)");
  EXPECT_NE(show.out.find("precision off"), std::string::npos) << show.out;
}

TEST(ZeltctlPointer, KdeFilesThatExistTakeWheelLinesAndDoubleClick) {
  PointerHome home;
  home.WriteConfig("kdeglobals", "[General]\nName=x\n\n[KDE]\nWheelScrollLines=3\n");
  auto set = home.Run({"pointer", "set", "scroll=7", "double-click=1", "precision=off"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(home.Config("kdeglobals"),
            "[General]\nName=x\n\n[KDE]\nWheelScrollLines=7\nDoubleClickInterval=900\n");
  EXPECT_NE(set.out.find("scroll 7\n"), std::string::npos) << set.out;
  // One screen at a time has no KDE form: the lines stay, the store keeps -1.
  set = home.Run({"pointer", "set", "scroll=screen"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_NE(home.Config("kdeglobals").find("WheelScrollLines=7"), std::string::npos);
  EXPECT_NE(home.Config("zelt507k/pointer.ini").find("WheelScrollLines=-1"), std::string::npos);
  EXPECT_NE(set.out.find("scroll screen\n"), std::string::npos) << set.out;
  // kcminputrc was not there, so it was not made.
  EXPECT_FALSE(std::filesystem::exists(home.home.path() / ".config" / "kcminputrc"));
}

TEST(ZeltctlPointer, RefusesBadSettingsAndWritesNothing) {
  PointerHome home;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"pointer"},
                                               {"pointer", "set"},
                                               {"pointer", "show", "x"},
                                               {"pointer", "set", "speed=12"},
                                               {"pointer", "set", "speed=0"},
                                               {"pointer", "set", "scroll=lots"},
                                               {"pointer", "set", "precision=maybe"},
                                               {"pointer", "set", "colour=red"},
                                               {"pointer", "set", "speed=3", "speed"}}) {
    EXPECT_EQ(home.Run(args).exit_code, 2) << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(home.home.path() / ".config" / "zelt507k"));

  // A store that is there but cannot be read is a file error, not an empty store.
  std::filesystem::create_directories(home.home.path() / ".config" / "zelt507k" / "pointer.ini");
  auto show = home.Run({"pointer", "show"});
  EXPECT_EQ(show.exit_code, 3);
  EXPECT_NE(show.err.find("pointer.ini"), std::string::npos) << show.err;
}

// A store longer than the 64 KiB it may take is refused, never cut short by a change.
TEST(ZeltctlPointer, ALongerStoreIsRefusedAndLeftAsItIs) {
  PointerHome home;
  std::string text = "[Mouse]\nMouseSensitivity=10\n";
  text += "; " + std::string(64 * 1024, 'x') + "\n";
  home.WriteConfig("zelt507k/pointer.ini", text);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"pointer", "set", "speed=3"}, {"pointer", "show"}}) {
    const auto result = home.Run(args);
    EXPECT_EQ(result.exit_code, 3) << args[1];
    EXPECT_NE(result.err.find("longer than the 64 KiB the pointer settings may take; it is left "
                              "as it is"),
              std::string::npos)
        << result.err;
  }
  EXPECT_EQ(home.Config("zelt507k/pointer.ini"), text);
}

}  // namespace
}  // namespace zelt
