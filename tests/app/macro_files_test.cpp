// Macro files: an export keeps or replaces what is there as the choice says, and the import reads
// take only what their import uses.

#include "app/macro_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Covers each pairing of an existing or missing file with the three overwrite choices.
TEST(MacroFiles, ExportKeepsOrReplacesAsTheChoiceSays) {
  struct Case {
    const char* name;
    bool exists;
    Overwrite overwrite;
    bool answer;  // what the user says when asked
    bool written;
    std::optional<ExportError::Kind> error;
  };
  const Case cases[] = {
      {"missing, replace", false, Overwrite::kReplace, false, true, {}},
      {"missing, refuse", false, Overwrite::kRefuse, false, true, {}},
      {"missing, ask", false, Overwrite::kAsk, false, true, {}},
      {"exists, replace", true, Overwrite::kReplace, false, true, {}},
      {"exists, refuse", true, Overwrite::kRefuse, true, false, ExportError::kExists},
      {"exists, ask yes", true, Overwrite::kAsk, true, true, {}},
      {"exists, ask no", true, Overwrite::kAsk, false, false, ExportError::kDeclined},
  };
  const Bytes old_bytes = {'o', 'l', 'd'};
  const Bytes new_bytes = {1, 2, 3, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const std::filesystem::path target = dir.path() / "macros.bin";
    if (c.exists) {
      ASSERT_TRUE(WriteFileAtomic(target, old_bytes));
    }
    std::vector<std::filesystem::path> asked;
    // The export is given a base path without an extension and writes to that path with ".bin"
    // appended; the callback records each path it is asked about and returns the case's answer.
    const auto result = WriteMacroExport(new_bytes, {dir.path() / "macros", c.overwrite},
                                         [&](const std::filesystem::path& path) {
                                           asked.push_back(path);
                                           return c.answer;
                                         });
    // Asked only when there is something to replace and the choice is to ask, about the file
    // with ".bin" appended.
    const bool ask = c.exists && c.overwrite == Overwrite::kAsk;
    EXPECT_EQ(asked, ask ? std::vector{target} : std::vector<std::filesystem::path>{});
    // The read is capped at 100 bytes, and value_or({}) makes a missing file compare as empty.
    EXPECT_EQ(ReadFileBytes(target, 100).value_or({}),
              c.written ? new_bytes : (c.exists ? old_bytes : Bytes{}));
    if (c.error) {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error().kind, *c.error);
      EXPECT_EQ(result.error().path, target);
    } else {
      ASSERT_TRUE(result.ok()) << result.error().error.Text();
      EXPECT_EQ(*result, target);
    }
  }
}

TEST(MacroFiles, AnExportThatCannotBeWrittenSaysWhyAndLeavesWhatIsThere) {
  test_support::TempDir dir;
  // A folder sitting where the file would go makes the write fail.
  std::filesystem::create_directory(dir.path() / "folder.bin");
  const auto over_folder =
      WriteMacroExport(Bytes{1}, {dir.path() / "folder", Overwrite::kReplace}, {});
  ASSERT_FALSE(over_folder.ok());
  EXPECT_EQ(over_folder.error().kind, ExportError::kFailed);
  EXPECT_NE(over_folder.error().error.Text().find("folder.bin"), std::string::npos);
  // The failed export leaves the folder in place.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.bin"));

  // The parent folder does not exist, so even a yes answer ends in kFailed.
  const auto no_folder = WriteMacroExport(Bytes{1}, {dir.path() / "none" / "m", Overwrite::kAsk},
                                          [](const std::filesystem::path&) { return true; });
  ASSERT_FALSE(no_folder.ok());
  EXPECT_EQ(no_folder.error().kind, ExportError::kFailed);
}

TEST(MacroFiles, ImportsReadOnlyWhatTheirImportUses) {
  test_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "long.bin";
  Bytes long_file(3000);
  // Byte i holds i mod 256, so any cut shows where it happened.
  for (std::size_t i = 0; i < long_file.size(); ++i) long_file[i] = static_cast<std::uint8_t>(i);
  ASSERT_TRUE(WriteFileAtomic(file, long_file));

  // A fire import keeps the first 256 bytes and a base import the first 1024.
  const auto fire = ReadFireMacroImport(file);
  ASSERT_TRUE(fire.ok());
  EXPECT_EQ(Bytes(fire->bytes().begin(), fire->bytes().end()),
            Bytes(long_file.begin(), long_file.begin() + 256));
  const auto base = ReadBaseMacroImport(file);
  ASSERT_TRUE(base.ok());
  EXPECT_EQ(Bytes(base->bytes().begin(), base->bytes().end()),
            Bytes(long_file.begin(), long_file.begin() + 1024));
  // The forms for bytes already at hand cut the same way; a short file stays as it is.
  EXPECT_EQ(FireMacroImport::FromBytes(long_file).bytes().size(), 256u);
  // A 10-byte input is shorter than the cut and is kept whole.
  EXPECT_EQ(BaseMacroImport::FromBytes(Bytes(10)).bytes().size(), 10u);

  const auto missing = ReadFireMacroImport(dir.path() / "missing.bin");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().Text(),
            "cannot open " + (dir.path() / "missing.bin").string() + ": No such file or directory");
  // A folder path fails to read.
  EXPECT_FALSE(ReadBaseMacroImport(dir.path()).ok());  // a folder
}

}  // namespace
}  // namespace zelt
