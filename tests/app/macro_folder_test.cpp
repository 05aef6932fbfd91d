// The macro folder: made on first use, refused when the path is something else.

#include <gtest/gtest.h>

#include <fstream>

#include "app/app_state.h"
#include "support/run_program.h"

namespace zelt {
namespace {

// Creates nested missing folders, accepts an existing folder and refuses a path that is a file.
TEST(PrepareMacroFolder, MakesAMissingFolderAndRefusesAFile) {
  test_support::TempDir dir;
  const std::filesystem::path nested = dir.path() / "a" / "b";
  ASSERT_TRUE(PrepareMacroFolder(nested).ok());
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // A second call on the same folder still succeeds.
  EXPECT_TRUE(PrepareMacroFolder(nested).ok());  // there already

  std::ofstream(dir.File("file")) << "x";
  const Status refused = PrepareMacroFolder(dir.File("file"));
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().Text().find("not a folder"), std::string::npos);
  // Nothing can be made below a file.
  EXPECT_FALSE(PrepareMacroFolder(dir.path() / "file" / "below").ok());
}

// Runs the zeltctl program against a virtual device file with virtual time.
TEST(PrepareMacroFolder, ZeltctlMakesTheFolderItIsGivenOrExitsWith3) {
  test_support::TempDir dir;
  // "macro new M1" creates the missing folder and writes Macro.bin inside it.
  const auto made =
      test_support::RunZeltctl({"--virtual=" + dir.File("S"), "--virtual-time",
                                "--macro-folder=" + dir.File("new"), "macro", "new", "M1"});
  EXPECT_EQ(made.exit_code, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "new" / "Macro.bin"));

  std::ofstream(dir.File("file")) << "x";
  // Both commands check the macro folder, and both exit with code 3 when that path is a file.
  for (const std::string command : {"show", "macro"}) {
    std::vector<std::string> args = {"--virtual=" + dir.File("S"), "--virtual-time",
                                     "--macro-folder=" + dir.File("file"), command};
    // The "macro" command needs a subcommand, so "list" is appended.
    if (command == "macro") args.push_back("list");
    const auto refused = test_support::RunZeltctl(args);
    EXPECT_EQ(refused.exit_code, 3) << command << ": " << refused.err;
    EXPECT_NE(refused.err.find("not a folder"), std::string::npos) << refused.err;
  }
}

}  // namespace
}  // namespace zelt
