#include "macros/macro_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::TempDir;
using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path) {
  return ReadFileBytes(path, 1 << 24).value_or(Bytes{});
}

void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
  ASSERT_TRUE(WriteFileAtomic(path, bytes).ok());
}

// One library entry of `size` bytes: the name field, then a record whose first bytes are given.
Bytes Entry(std::size_t size, const std::string& name, const Bytes& record_start = {}) {
  Bytes entry(size, 0);
  auto field = EncodeMacroName(name);
  EXPECT_TRUE(field.ok());
  std::copy(field->begin(), field->end(), entry.begin());
  std::copy(record_start.begin(), record_start.end(), entry.begin() + 32);
  return entry;
}

MacroLibrary Loaded(MacroRecordFormat format, const std::filesystem::path& folder) {
  MacroLibrary library(format, folder);
  Status loaded = library.Load();
  EXPECT_TRUE(loaded.ok()) << loaded.error().Text();
  return library;
}

TEST(MacroLibrary, FirstStartCreatesTheEmptyMouseMemoryLibrary) {
  TempDir dir;
  MacroLibrary library = Loaded(MacroRecordFormat::kEeprom, dir.path());
  EXPECT_EQ(library.file_path(), dir.path() / "Macro.bin");
  EXPECT_EQ(ReadAll(dir.path() / "Macro.bin"), Bytes(25600, 0));
  EXPECT_TRUE(library.names().empty());
  EXPECT_EQ(library.entry_count(), 100u);
  EXPECT_TRUE(library.CanAddMacro());
}

TEST(MacroLibrary, DriverOnlyStartWithoutAFileLeavesNoFile) {
  TempDir dir;
  MacroLibrary library = Loaded(MacroRecordFormat::kDriver, dir.path());
  EXPECT_EQ(library.entry_count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Driver_Macro.bin"));
}

TEST(MacroLibrary, ReadsWholeDriverEntriesAndIgnoresTheRest) {
  TempDir dir;
  Bytes file = Entry(2048, "One");
  Bytes second = Entry(2048, "Two", {0, 0x00, 0x02});
  file.insert(file.end(), second.begin(), second.end());
  file.resize(5000, 0xEE);  // 904 bytes past the last whole entry
  WriteAll(dir.path() / "Driver_Macro.bin", file);
  MacroLibrary library = Loaded(MacroRecordFormat::kDriver, dir.path());
  EXPECT_EQ(library.entry_count(), 2u);
  EXPECT_THAT(library.names(), ElementsAre("One", "Two"));
  EXPECT_EQ(library.record(1)[2], 0x02);
}

TEST(MacroLibrary, AShortMouseMemoryFileFillsWhatItHas) {
  TempDir dir;
  Bytes file = Entry(256, "Ab");
  file.resize(300, 0x11);  // entry 1 gets 44 bytes: its name field and 12 record bytes
  WriteAll(dir.path() / "Macro.bin", file);
  MacroLibrary library = Loaded(MacroRecordFormat::kEeprom, dir.path());
  EXPECT_EQ(library.names().size(), 2u);
  EXPECT_EQ(library.record(1)[11], 0x11);
  EXPECT_EQ(library.record(1)[12], 0x00);
  EXPECT_EQ(ReadAll(library.file_path()).size(), 300u);  // loading never writes an existing file
}

TEST(MacroLibrary, AHundredNamesDisableNewUntilOneIsDeleted) {
  TempDir dir;
  MacroLibrary library = Loaded(MacroRecordFormat::kEeprom, dir.path());
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(library.AddMacro("M" + std::to_string(i)).ok()) << i;
  }
  EXPECT_FALSE(library.CanAddMacro());
  EXPECT_EQ(library.AddMacro("More").refusal, MacroRefusal::kLibraryFull);

  ASSERT_TRUE(library.SetRecord(3, Bytes{0, 2, 0xA1, 0x59}).ok());
  ASSERT_TRUE(library.DeleteMacro(2).ok());
  EXPECT_TRUE(library.CanAddMacro());
  EXPECT_EQ(library.names()[2], "M3");  // the later entries moved down, record with them
  EXPECT_EQ(library.record(2)[2], 0xA1);
  EXPECT_EQ(library.names().back(), "M99");
  EXPECT_FALSE(IsMacroNamePresent(library.name_field(99)));
  const Bytes file = ReadAll(library.file_path());
  ASSERT_EQ(file.size(), 25600u);
  EXPECT_EQ(Bytes(file.begin() + 99 * 256, file.end()), Bytes(256, 0));
  EXPECT_EQ(Bytes(file.begin() + 2 * 256, file.begin() + 3 * 256),
            Bytes(library.entry(2).begin(), library.entry(2).end()));
}

TEST(MacroLibrary, NameRulesRefuseWithoutChangingAnything) {
  TempDir dir;
  MacroLibrary library = Loaded(MacroRecordFormat::kDriver, dir.path());
  ASSERT_TRUE(library.AddMacro("Jump").ok());
  struct Case {
    std::string name;
    MacroRefusal refusal;
  };
  for (const auto& c :
       {Case{"", MacroRefusal::kEmptyName}, Case{std::string(17, 'x'), MacroRefusal::kInvalidName},
        Case{"Jump", MacroRefusal::kDuplicateName}, Case{"Caf\xE9", MacroRefusal::kNameNotUtf8},
        Case{std::string(20, 'x') + "\xFF", MacroRefusal::kNameNotUtf8}}) {
    EXPECT_EQ(library.AddMacro(c.name).refusal, c.refusal) << c.name;
    EXPECT_EQ(library.RenameMacro(0, c.name).refusal, c.refusal) << c.name;
  }
  EXPECT_THAT(library.names(), ElementsAre("Jump"));
  EXPECT_TRUE(library.AddMacro("jump").ok());  // letter case counts
  EXPECT_TRUE(library.AddMacro(std::string(16, 'x')).ok());
  EXPECT_EQ(library.RenameMacro(5, "Other").refusal, MacroRefusal::kNoSuchMacro);
  ASSERT_TRUE(library.RenameMacro(0, "Run").ok());
  EXPECT_THAT(library.names(), ElementsAre("Run", "jump", std::string(16, 'x')));
  EXPECT_EQ(ReadAll(library.file_path()).size(), 3u * 2048);
}

// The Path setting is a folder whether or not it ends in a separator.
TEST(MacroLibrary, JoinsTheFileNameToAFolderWithoutTrailingSeparator) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Macros");
  MacroLibrary library(MacroRecordFormat::kEeprom,
                       std::filesystem::path(dir.path().string() + "/Macros"));
  ASSERT_TRUE(library.Load().ok());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Macros" / "Macro.bin"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MacrosMacro.bin"));
}

TEST(MacroLibrary, AFileThatCannotBeReadIsNeverReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Macro.bin");  // a folder where the file goes
  MacroLibrary library(MacroRecordFormat::kEeprom, dir.path());
  Status loaded = library.Load();
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().Text().find("Macro.bin"), std::string::npos);
  LibraryChange change = library.AddMacro("New");
  EXPECT_EQ(change.refusal, MacroRefusal::kNone);
  EXPECT_FALSE(change.saved.ok());
  EXPECT_THAT(library.names(), ElementsAre("New"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Macro.bin"));
}

// Saving into a folder the program may not write fails, keeps the change in memory and the old
// file whole. Root writes into such folders, so there the file size limit (which binds root too)
// makes the write fail instead.
TEST(MacroLibrary, AFailedSaveKeepsTheChangeAndTheOldFile) {
  TempDir dir;
  MacroLibrary library = Loaded(MacroRecordFormat::kEeprom, dir.path());
  ASSERT_TRUE(library.AddMacro("Old").ok());
  const Bytes before = ReadAll(library.file_path());

  ::chmod(dir.path().c_str(), 0555);
  const bool folder_refuses = !std::ofstream(dir.path() / "probe").is_open();
  rlimit saved_limit{};
  ::getrlimit(RLIMIT_FSIZE, &saved_limit);
  auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  if (!folder_refuses) {
    rlimit small = saved_limit;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  LibraryChange change = library.AddMacro("New");
  ::setrlimit(RLIMIT_FSIZE, &saved_limit);
  std::signal(SIGXFSZ, saved_handler);
  ::chmod(dir.path().c_str(), 0755);

  EXPECT_EQ(change.refusal, MacroRefusal::kNone);
  ASSERT_FALSE(change.saved.ok());
  EXPECT_NE(change.saved.error().Text().find(dir.path().string()), std::string::npos)
      << change.saved.error().Text();
  EXPECT_THAT(library.names(), ElementsAre("Old", "New"));
  EXPECT_EQ(ReadAll(library.file_path()), before);
  EXPECT_TRUE(library.Save().ok());
  EXPECT_NE(ReadAll(library.file_path()), before);
}

TEST(MacroLibrary, ImportOneComparesNameFieldsByteForByte) {
  TempDir dir;
  MacroLibrary library = Loaded(MacroRecordFormat::kEeprom, dir.path());
  ASSERT_TRUE(library.AddMacro("Fire").ok());
  EXPECT_EQ(library.ImportEntry(Entry(256, "Fire")).refusal, MacroRefusal::kDuplicateName);
  EXPECT_EQ(library.ImportEntry(Bytes(256, 0)).refusal, MacroRefusal::kInvalidName);
  Bytes short_entry = Entry(256, "FIRE", {0, 2, 0xA1});
  short_entry.resize(35);
  ASSERT_TRUE(library.ImportEntry(short_entry).ok());
  EXPECT_THAT(library.names(), ElementsAre("Fire", "FIRE"));
  EXPECT_EQ(library.record(1)[2], 0xA1);
  EXPECT_EQ(library.record(1)[3], 0x00);

  for (int i = 2; i < 99; ++i) ASSERT_TRUE(library.AddMacro("M" + std::to_string(i)).ok());
  EXPECT_EQ(library.ImportEntry(Entry(256, "Late")).refusal, MacroRefusal::kLibraryFull);
  EXPECT_TRUE(library.AddMacro("Last").ok());  // New still works once at 99
}

TEST(MacroLibrary, ImportAllOverlaysMouseMemoryEntriesAndReplacesTheDriverList) {
  TempDir dir;
  MacroLibrary eeprom = Loaded(MacroRecordFormat::kEeprom, dir.path());
  ASSERT_TRUE(eeprom.AddMacro("A").ok());
  ASSERT_TRUE(eeprom.AddMacro("B").ok());
  ASSERT_TRUE(eeprom.ImportAll(Entry(256, "C")).ok());
  EXPECT_THAT(eeprom.names(), ElementsAre("C", "B"));
  EXPECT_EQ(ReadAll(eeprom.file_path()), eeprom.Bytes());

  MacroLibrary driver = Loaded(MacroRecordFormat::kDriver, dir.path());
  ASSERT_TRUE(driver.AddMacro("A").ok());
  ASSERT_TRUE(driver.ImportAll(Bytes{}).ok());
  EXPECT_EQ(driver.entry_count(), 0u);
  EXPECT_TRUE(ReadAll(driver.file_path()).empty());
}

// Two programs on one library file, as the window recording into a macro while zeltctl adds
// another: each change is made on the file as the other left it, so neither is lost, and a change
// aimed at a row finds its macro wherever the other program's changes moved it.
TEST(MacroLibrary, AChangeIsMadeOnTheLibraryAsAnotherProgramLeftIt) {
  for (const auto format : {MacroRecordFormat::kEeprom, MacroRecordFormat::kDriver}) {
    TempDir dir;
    MacroLibrary window = Loaded(format, dir.path());
    ASSERT_TRUE(window.AddMacro("Gone").ok());
    ASSERT_TRUE(window.AddMacro("Rec").ok());
    MacroLibrary other = Loaded(format, dir.path());
    // The window's choice of stop mode waits in memory for the next save.
    window.SetStopModeByte(1, 1);

    ASSERT_TRUE(other.DeleteMacro(0).ok());  // "Rec" moves up a row
    ASSERT_TRUE(other.AddMacro("New").ok());
    // The recording's save, aimed at the row "Rec" had when the window loaded.
    const LibraryChange saved = window.SetRecord(1, Bytes{1, 2, 0xA1, 0x59});
    ASSERT_TRUE(saved.ok()) << saved.saved.error().Text();
    EXPECT_EQ(saved.row, std::optional<std::size_t>(0));
    EXPECT_THAT(window.names(), ElementsAre("Rec", "New"));

    MacroLibrary fresh = Loaded(format, dir.path());
    EXPECT_THAT(fresh.names(), ElementsAre("Rec", "New"));
    EXPECT_EQ(Bytes(fresh.record(0).begin(), fresh.record(0).begin() + 4),
              (Bytes{1, 2, 0xA1, 0x59}));

    // A rule is checked against the file as it is now; a macro the other deleted is not found.
    ASSERT_TRUE(other.AddMacro("Twin").ok());
    EXPECT_EQ(window.AddMacro("Twin").refusal, MacroRefusal::kDuplicateName);
    ASSERT_TRUE(other.DeleteMacro(0).ok());
    const LibraryChange lost = window.RenameMacro(0, "Renamed");
    EXPECT_EQ(lost.refusal, MacroRefusal::kNoSuchMacro);
    EXPECT_EQ(lost.row, std::nullopt);
    EXPECT_THAT(Loaded(format, dir.path()).names(), ElementsAre("New", "Twin"));
  }
}

// A mouse-memory library longer than its 100 entries is refused, never cut short by a change.
TEST(MacroLibrary, ALongerMouseMemoryFileIsRefusedAndLeftAsItIs) {
  TempDir dir;
  Bytes file = Entry(256, "Kept");
  file.resize(25601, 0x22);
  WriteAll(dir.path() / "Macro.bin", file);
  MacroLibrary library(MacroRecordFormat::kEeprom, dir.path());
  const Status loaded = library.Load();
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().Text(), "read " + (dir.path() / "Macro.bin").string() +
                                       ": longer than a library of 100 macros (25600 bytes); it "
                                       "is left as it is");
  EXPECT_FALSE(library.AddMacro("New").saved);
  EXPECT_EQ(ReadAll(dir.path() / "Macro.bin"), file);
}

}  // namespace
}  // namespace zelt
