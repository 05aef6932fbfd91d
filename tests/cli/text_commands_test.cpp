#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace zelt {
namespace {

using test_support::RunZeltctl;
using test_support::TempDir;

TEST(ZeltctlCaption, PrintsTheCaptionOfACodeInTheChosenLanguage) {
  struct Case {
    std::vector<std::string> args;
    const char* caption;
  };
  const Case cases[] = {
      {{"caption", "020807"}, "Desktop\n"},
      {{"caption", "0A0700"}, "AIM\n"},
      {{"caption", "020100"}, "Ctrl+\n"},
      {{"caption", "0300cd"}, "\n"},  // lower-case digits match no fixed code
      {{"caption", "--lang=1", "0C0101"}, "AKM\n"},
  };
  for (const auto& c : cases) {
    auto run = RunZeltctl(c.args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, c.caption) << ::testing::PrintToString(c.args);
  }
  // Each language has its own wording, and the choice reaches the lookup.
  EXPECT_NE(RunZeltctl({"caption", "0A0700", "--lang=2"}).out, "AIM\n");
}

// With a gun key library, gun key codes are named by their place in it, as show and the window
// name them; codes it does not hold have no caption, not the fixed gun names.
TEST(ZeltctlCaption, NamesGunKeyCodesByTheLibraryWhenThereIsOne) {
  TempDir dir;
  const std::string folder = "--macro-folder=" + dir.path().string();
  auto added = RunZeltctl({folder, "fire", "library", "add", "1", "1"});
  ASSERT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(RunZeltctl({folder, "caption", "0C0101"}).out, "Fire Macro1\n");
  EXPECT_EQ(RunZeltctl({folder, "caption", "0C0202"}).out, "\n");
  EXPECT_EQ(RunZeltctl({folder, "caption", "020807"}).out, "Desktop\n");

  auto set = RunZeltctl(
      {"--virtual=" + dir.File("S"), "--virtual-time", folder, "set", "button.gaming.5=0C0101"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  auto show = RunZeltctl({"--virtual=" + dir.File("S"), "--virtual-time", folder, "show"});
  EXPECT_THAT(show.out, ::testing::HasSubstr("Fire Macro1"));
}

TEST(ZeltctlCaption, RejectsWhatIsNotACode) {
  for (auto args : std::vector<std::vector<std::string>>{{"caption"},
                                                         {"caption", "02080"},
                                                         {"caption", "0208077"},
                                                         {"caption", "02G807"},
                                                         {"caption", "020807", "--lang=4"},
                                                         {"caption", "020807", "010100"}}) {
    auto run = RunZeltctl(args);
    EXPECT_EQ(run.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace zelt
