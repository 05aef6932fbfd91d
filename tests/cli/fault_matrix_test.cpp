// Every device command of zeltctl in both storage modes against every fault kind of the virtual
// mouse (and of its filter driver), in virtual time. For each cell: the program ends by itself
// with a known exit code; 0 only when it left exactly what the command leaves without faults;
// and whatever it leaves, the mouse, the driver, the state file and the user's file hold either
// what they held or what the command puts there, never bytes from a read that failed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/builtin_images.h"
#include "config/profile_files.h"
#include "macros/macro_name_field.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::RunZeltctl;
using test_support::TempDir;
using Bytes = std::vector<std::uint8_t>;

// What a run leaves behind; nothing where a file does not exist.
struct Artifacts {
  std::optional<Bytes> mouse;       // the virtual mouse's memory (STATE)
  std::optional<Bytes> driver;      // the virtual driver's memory (STATE.driver)
  std::optional<Bytes> state_file;  // the driver-mode state file in the macro folder
  std::optional<Bytes> user_file;   // the profile, image or dump file named on the command line
};

std::optional<Bytes> FileOrNothing(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path, 1 << 20);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

// The mouse holds a named macro in slot 1 that button 9 of key mode 2 plays, and fire macros, so
// the partial read's 0xFF placeholders differ from what the mouse holds.
DataBuf MouseImage() {
  DataBuf image = BuiltinImage(1);
  const auto name = EncodeMacroName("Burst").value();
  std::copy(name.begin(), name.end(), image.begin() + 0x100);
  image[0x120] = 0x03;  // a short record: length 3, one event, checksum
  image[0x121] = 0xA1;
  image[0x122] = static_cast<std::uint8_t>((0x03 + 0xA1) ^ 0x5A);
  image[0x73] = 0x06;
  image[0x74] = 0x01;
  image[0x75] = 0x21;
  WriteSectionChecksum(std::span(image).subspan(0x40, 55));
  for (std::size_t i = 0x500; i < 0x5F0; ++i) image[i] = static_cast<std::uint8_t>(i * 13);
  return image;
}

// A driver-mode file holding image 2's sections.
Bytes DriverModeFile() {
  const DataBuf& image = BuiltinImage(2);
  Bytes file(kDriverFileSize, 0);
  std::copy_n(image.begin(), 56, file.begin());               // sections A and B
  std::copy_n(image.begin() + 0x40, 55, file.begin() + 64);   // profile
  std::copy_n(image.begin() + 0xF0, 11, file.begin() + 242);  // fire key
  const std::array<std::uint8_t, 4> state{0x81, 0x42, 0x00, 0x04};
  std::copy(state.begin(), state.end(), file.begin() + 160);
  return file;
}

enum class Mode { kEeprom, kDriver };

struct CommandCase {
  const char* name;
  std::vector<std::string> args;  // "X" names the user's file
  bool user_file_is_driver_file = false;
};

// A fresh folder with the mouse, the driver memory of a finished driver-mode apply, a reset file
// for driver mode and the user's file, then one run of zeltctl.
class Cell {
 public:
  Cell(Mode mode, const Bytes& driver_memory, const Bytes& state_record) : mode_(mode) {
    const DataBuf mouse = MouseImage();
    EXPECT_TRUE(WriteFileAtomic(dir_.File("S"), mouse));
    if (!driver_memory.empty()) {
      EXPECT_TRUE(WriteFileAtomic(dir_.File("S.driver"), driver_memory));
    }
    std::filesystem::create_directory(dir_.path() / "M");
    if (!state_record.empty()) {
      EXPECT_TRUE(WriteFileAtomic(dir_.path() / "M" / kStateFileName, state_record));
    }
    EXPECT_TRUE(WriteFileAtomic(dir_.path() / "M" / DriverResetFileName(1), DriverModeFile()));
  }

  test_support::ProgramResult Run(const CommandCase& command, const std::string& fault) {
    const DataBuf& image2 = BuiltinImage(2);
    EXPECT_TRUE(WriteFileAtomic(dir_.File("X"), command.user_file_is_driver_file
                                                    ? DriverModeFile()
                                                    : Bytes(image2.begin(), image2.end())));
    std::vector<std::string> args = {"--virtual=" + dir_.File("S"), "--virtual-time",
                                     "--macro-folder=" + (dir_.path() / "M").string(),
                                     mode_ == Mode::kEeprom ? "--mode=eeprom" : "--mode=driver"};
    if (!fault.empty()) args.push_back("--fault=" + fault);
    for (const auto& arg : command.args) args.push_back(arg == "X" ? dir_.File("X") : arg);
    before_ = Collect();
    return RunZeltctl(args);
  }

  Artifacts Collect() const {
    return {FileOrNothing(dir_.File("S")), FileOrNothing(dir_.File("S.driver")),
            FileOrNothing(dir_.path() / "M" / kStateFileName), FileOrNothing(dir_.File("X"))};
  }
  const Artifacts& before() const { return before_; }

 private:
  Mode mode_;
  TempDir dir_;
  Artifacts before_;
};

const char* const kFaults[] = {
    "busy=1",          "busy=5",         "error=1:all", "error=2:all",  "error=3:all",
    "error=4:1",       "error=4:all",    "error=5:5",   "error=5:all",  "error=6:all",
    "error=7:5",       "error=7:all",    "error=8:all", "error=9:all",  "error=0x81:all",
    "silent",          "silent=3",       "silent=5",    "silent=7",     "setfail=1",
    "setfail=all",     "getfail=3",      "getfail=all", "notready",     "memtype=0",
    "begin=0xA5",      "nodriverflag",   "codes=3:7",   "stuck=0x10",   "stuck=0x300:1",
    "stuck=0x36-0x37", "vanish=0",       "vanish=2",    "vanish=5",     "vanish=10",
    "vanish=40",       "vanish=100",     "vanish=250",  "vanish=400",   "vanish=700",
    "vanish=1000",     "vanish=1500",    "driverfail",  "driverfail=1", "driverfail=3",
    "driverid=0x1234", "version=0x0103", "featlen=9",   "extra=2"};

// The codes fault stores its codes in the mouse's memory when the mouse is made, so the mouse and
// what is read from it differ from the fault-free run by those two bytes.
bool ChangesTheMouse(const std::string& fault) { return fault.rfind("codes=", 0) == 0; }

// Each byte is what it was or what the completed command leaves there.
bool BytewiseOldOrNew(const std::optional<Bytes>& now, const std::optional<Bytes>& old,
                      const std::optional<Bytes>& completed) {
  if (now == old || now == completed) return true;
  if (!now || !old || !completed) return false;
  if (now->size() != std::max(old->size(), completed->size())) return false;
  for (std::size_t i = 0; i < now->size(); ++i) {
    const bool was = i < old->size() && (*now)[i] == (*old)[i];
    const bool will = i < completed->size() && (*now)[i] == (*completed)[i];
    if (!was && !will) return false;
  }
  return true;
}

class FaultMatrix : public ::testing::Test {
 protected:
  // The driver memory and state file that a finished driver-mode apply leaves, so driver-mode
  // commands start from a driver that holds a checked configuration.
  static void SetUpTestSuite() {
    TempDir dir;
    EXPECT_TRUE(WriteFileAtomic(dir.File("S"), MouseImage()));
    std::filesystem::create_directory(dir.path() / "M");
    const auto run = RunZeltctl({"--virtual=" + dir.File("S"), "--virtual-time", "--mode=driver",
                                 "--macro-folder=" + (dir.path() / "M").string(), "apply"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    driver_memory_ = FileOrNothing(dir.File("S.driver")).value_or(Bytes{});
    state_record_ = FileOrNothing(dir.path() / "M" / kStateFileName).value_or(Bytes{});
  }

  void RunCommands(Mode mode, const std::vector<CommandCase>& commands) {
    for (const auto& command : commands) {
      // What the command leaves when nothing goes wrong.
      Cell reference_cell(mode, driver_memory_, state_record_);
      const auto reference_run = reference_cell.Run(command, "");
      const Artifacts reference = reference_cell.Collect();
      const bool reference_done = reference_run.exit_code == 0;
      for (const std::string fault : kFaults) {
        Cell cell(mode, driver_memory_, state_record_);
        const auto run = cell.Run(command, fault);
        Check(mode, command, fault, run, cell.before(), cell.Collect(), reference, reference_done);
        ++cells_;
      }
    }
  }

  static void Check(Mode mode, const CommandCase& command, const std::string& fault,
                    const test_support::ProgramResult& run, const Artifacts& before,
                    const Artifacts& after, const Artifacts& reference, bool reference_done) {
    const std::string cell = std::string(mode == Mode::kEeprom ? "eeprom " : "driver ") +
                             command.name + " with " + fault + ": " + run.err;
    ASSERT_FALSE(run.timed_out) << cell;
    ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 1 || run.exit_code == 3) << cell;
    const bool changes_mouse = ChangesTheMouse(fault);
    if (run.exit_code == 0 && !changes_mouse) {
      EXPECT_TRUE(reference_done) << cell;
      EXPECT_EQ(after.mouse, reference.mouse) << cell;
      EXPECT_EQ(after.driver, reference.driver) << cell;
      EXPECT_EQ(after.state_file, reference.state_file) << cell;
      EXPECT_EQ(after.user_file, reference.user_file) << cell;
    }
    if (!changes_mouse) {
      EXPECT_TRUE(BytewiseOldOrNew(after.mouse, before.mouse, reference.mouse)) << cell;
    }
    EXPECT_TRUE(BytewiseOldOrNew(after.driver, before.driver, reference.driver)) << cell;
    EXPECT_TRUE(after.state_file == before.state_file || after.state_file == reference.state_file)
        << cell;
    // A user's file is replaced only by a command that got everything it needed; a mouse whose
    // codes are refused saves the image as it was before the save.
    if (run.exit_code != 0) {
      const bool refused_save = run.err.find("manufacturer or product id") != std::string::npos;
      if (!refused_save) {
        EXPECT_EQ(after.user_file, before.user_file) << cell;
      }
    }
    if (command.name == std::string("show") && run.exit_code != 0) {
      EXPECT_EQ(run.out.find("connection: connected"), std::string::npos) << cell;
    }
  }

  static inline Bytes driver_memory_;
  static inline Bytes state_record_;
  int cells_ = 0;
};

const std::vector<CommandCase> kReadingCommands = {
    {"read", {"read"}},      {"read --full", {"read", "--full", "X"}}, {"show", {"show"}},
    {"save", {"save", "X"}}, {"peek", {"peek", "0x30", "8"}},          {"dump", {"dump", "X"}},
};

const std::vector<CommandCase> kWritingCommands = {
    {"apply", {"apply"}},
    {"load", {"load", "X"}},
    {"reset 1", {"reset", "1"}},
    {"reset 2", {"reset", "2"}},
    {"reset 3", {"reset", "3"}},
    {"poke", {"poke", "0x40", "0102"}},
    {"write-image", {"write-image", "X"}},
};

const std::vector<CommandCase> kDriverCommands = {
    {"read", {"read"}},          {"read --full", {"read", "--full"}},
    {"show", {"show"}},          {"save", {"save", "X"}},
    {"apply", {"apply"}},        {"load", {"load", "X"}, true},
    {"reset 1", {"reset", "1"}}, {"reset 2", {"reset", "2"}},
};

TEST_F(FaultMatrix, ReadingCommandsInEepromMode) {
  RunCommands(Mode::kEeprom, kReadingCommands);
  RecordProperty("cells", cells_);
}

TEST_F(FaultMatrix, WritingCommandsInEepromMode) {
  RunCommands(Mode::kEeprom, kWritingCommands);
  RecordProperty("cells", cells_);
}

TEST_F(FaultMatrix, CommandsInDriverMode) {
  RunCommands(Mode::kDriver, kDriverCommands);
  RecordProperty("cells", cells_);
}

// The presence watch runs in wall time, so it meets a smaller set of faults.
TEST_F(FaultMatrix, WatchEndsOnTimeAndOnlyReads) {
  for (Mode mode : {Mode::kEeprom, Mode::kDriver}) {
    for (const std::string fault :
         {"error=5:all", "vanish=60", "notready", "codes=3:7", "silent", "driverfail"}) {
      Cell cell(mode, driver_memory_, state_record_);
      const auto run = cell.Run({"watch", {"watch", "--for=1"}}, fault);
      ASSERT_FALSE(run.timed_out) << fault;
      EXPECT_EQ(run.exit_code, 0) << fault << ": " << run.err;
      const Artifacts after = cell.Collect();
      if (!ChangesTheMouse(fault)) {
        EXPECT_EQ(after.mouse, cell.before().mouse) << fault;
      }
      EXPECT_EQ(after.driver, cell.before().driver) << fault;
      // A read that failed is never reported as a connection.
      if (fault == "error=5:all" && mode == Mode::kEeprom) {
        EXPECT_EQ(run.out.find("\nconnected"), std::string::npos) << run.out;
      }
    }
  }
}

}  // namespace
}  // namespace zelt
