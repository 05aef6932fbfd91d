// Every device command of zeltctl in both storage modes against every fault kind of the virtual
// mouse (and of its filter driver), in virtual time: the configuration commands, the macro
// library's assign and import-base, the fire page's load, confirm and import, set and the JSON
// import. For each cell: the program ends by itself with a known exit code; 0 only when it left
// exactly what the command leaves without faults; and whatever it leaves, the mouse, the driver,
// the files of the macro folder and the user's file hold either what they held or what the
// command puts there, never bytes from a read that failed, and no other file is left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/builtin_images.h"
#include "config/profile_files.h"
#include "macros/macro_name_field.h"
#include "support/background_program.h"
#include "support/run_program.h"
#include "util/file_io.h"
#include "util/file_lock.h"

namespace zelt {
namespace {

using test_support::BackgroundProgram;
using test_support::RunZeltctl;
using test_support::TempDir;
using Bytes = std::vector<std::uint8_t>;

// What a run leaves behind; nothing where a file does not exist.
struct Artifacts {
  std::optional<Bytes> mouse;       // the virtual mouse's memory (STATE)
  std::optional<Bytes> driver;      // the virtual driver's memory (STATE.driver)
  std::optional<Bytes> state_file;  // the driver-mode state file in the macro folder
  std::optional<Bytes> user_file;   // the profile, image or dump file named on the command line
  // Every file of the macro folder (the state file, the reset file, the macro library) by name.
  std::map<std::string, Bytes> macro_folder;
  std::set<std::string> cell_files;  // the names in the cell's own folder
};

std::optional<Bytes> FileOrNothing(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path, 1 << 20);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

std::map<std::string, Bytes> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, Bytes> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    files[entry.path().filename().string()] = FileOrNothing(entry.path()).value_or(Bytes{});
  }
  return files;
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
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

// What the user's file X holds before the command.
enum class UserFile { kImage2, kDriverModeFile, kFireImage, kMacroLibrary, kJsonSettings };

struct CommandCase {
  const char* name;
  std::vector<std::string> args;  // "X" names the user's file
  UserFile user_file = UserFile::kImage2;
  std::string input = {};  // standard input
  bool virtual_time = true;
};

// What the cells of the flows added after the configuration commands start from, beside the
// configuration: a mouse whose fire record 1 has a repeat event (so a count can be confirmed), a
// macro library holding macro "A" in the macro folder, and the user's files those flows read.
struct FlowFiles {
  Bytes mouse;
  Bytes driver;
  std::map<std::string, Bytes> macro_folder;  // file name -> bytes
  Bytes library_export;                       // `macro export` of the library
  Bytes json_settings;                        // `export` of other settings
};

// A fresh folder with the mouse, the driver memory of a finished driver-mode apply, a reset file
// for driver mode and the user's file, then one run of zeltctl.
class Cell {
 public:
  Cell(Mode mode, const Bytes& driver_memory, const Bytes& state_record,
       const FlowFiles* flow_files = nullptr)
      : mode_(mode), flow_files_(flow_files) {
    std::filesystem::create_directory(dir_.path() / "M");
    if (flow_files) {
      EXPECT_TRUE(WriteFileAtomic(dir_.File("S"), flow_files->mouse));
      if (!flow_files->driver.empty()) {
        EXPECT_TRUE(WriteFileAtomic(dir_.File("S.driver"), flow_files->driver));
      }
      for (const auto& [name, bytes] : flow_files->macro_folder) {
        EXPECT_TRUE(WriteFileAtomic(dir_.path() / "M" / name, bytes));
      }
      return;
    }
    EXPECT_TRUE(WriteFileAtomic(dir_.File("S"), MouseImage()));
    if (!driver_memory.empty()) {
      EXPECT_TRUE(WriteFileAtomic(dir_.File("S.driver"), driver_memory));
    }
    if (!state_record.empty()) {
      EXPECT_TRUE(WriteFileAtomic(dir_.path() / "M" / kStateFileName, state_record));
    }
    EXPECT_TRUE(WriteFileAtomic(dir_.path() / "M" / DriverResetFileName(1), DriverModeFile()));
  }

  test_support::ProgramResult Run(const CommandCase& command, const std::string& fault) {
    return RunZeltctl(Prepare(command, fault), command.input);
  }

  // The same, beside the test: for a cell that another program's hold on the mouse meets.
  std::unique_ptr<BackgroundProgram> Start(const CommandCase& command) {
    return std::make_unique<BackgroundProgram>(dir_.path(), ZELTCTL_PATH, Prepare(command, ""),
                                               std::vector<std::string>{}, command.input);
  }

  // Another program owns the cell's mouse while this lives.
  FileLock HoldMouse() const {
    auto lock = FileLock::Acquire(LockPathOf(dir_.File("S")), std::chrono::milliseconds(0), {});
    EXPECT_TRUE(lock) << lock.error().Text();
    return lock ? std::move(*lock) : FileLock();
  }

  Artifacts Collect() const {
    return {FileOrNothing(dir_.File("S")),
            FileOrNothing(dir_.File("S.driver")),
            FileOrNothing(dir_.path() / "M" / kStateFileName),
            FileOrNothing(dir_.File("X")),
            FilesIn(dir_.path() / "M"),
            NamesIn(dir_.path())};
  }
  const Artifacts& before() const { return before_; }
  std::optional<Bytes> FileBytes(const std::string& name) const {
    return FileOrNothing(dir_.File(name));
  }

 private:
  // The user's file in place, and zeltctl's arguments for the command with the fault.
  std::vector<std::string> Prepare(const CommandCase& command, const std::string& fault) {
    EXPECT_TRUE(WriteFileAtomic(dir_.File("X"), UserFileBytes(command.user_file)));
    std::vector<std::string> args = {"--virtual=" + dir_.File("S"),
                                     "--macro-folder=" + (dir_.path() / "M").string(),
                                     mode_ == Mode::kEeprom ? "--mode=eeprom" : "--mode=driver"};
    if (command.virtual_time) args.push_back("--virtual-time");
    if (!fault.empty()) args.push_back("--fault=" + fault);
    for (const auto& arg : command.args) args.push_back(arg == "X" ? dir_.File("X") : arg);
    before_ = Collect();
    return args;
  }

  Bytes UserFileBytes(UserFile kind) const {
    const DataBuf& image2 = BuiltinImage(2);
    switch (kind) {
      case UserFile::kImage2:
        break;
      case UserFile::kDriverModeFile:
        return DriverModeFile();
      case UserFile::kFireImage:
        return Bytes(image2.begin() + 0x500, image2.begin() + 0x600);
      case UserFile::kMacroLibrary:
        return flow_files_->library_export;
      case UserFile::kJsonSettings:
        return flow_files_->json_settings;
    }
    return Bytes(image2.begin(), image2.end());
  }

  Mode mode_;
  const FlowFiles* flow_files_;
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

// Each byte is what it was or what the completed command leaves there. Past the end of the old
// bytes a memory read 0 (the driver's grows with zeros).
bool BytewiseOldOrNew(const std::optional<Bytes>& now, const std::optional<Bytes>& old,
                      const std::optional<Bytes>& completed) {
  if (now == old || now == completed) return true;
  if (!now || !old || !completed) return false;
  if (now->size() != std::max(old->size(), completed->size())) return false;
  for (std::size_t i = 0; i < now->size(); ++i) {
    const bool was = i < old->size() ? (*now)[i] == (*old)[i] : (*now)[i] == 0;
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
    eeprom_flow_files_ = MakeFlowFiles(Mode::kEeprom);
    driver_flow_files_ = MakeFlowFiles(Mode::kDriver);
  }

  // Runs zeltctl's own commands on a fresh cell to make what the later flows start from.
  static FlowFiles MakeFlowFiles(Mode mode) {
    Cell cell(mode, driver_memory_, state_record_);
    auto run = [&cell](const CommandCase& command) {
      const auto result = cell.Run(command, "");
      EXPECT_EQ(result.exit_code, 0) << command.name << ": " << result.err;
    };
    if (mode == Mode::kEeprom) {
      // A record with a repeat event, so a confirm can write its count.
      run({"fire build",
           {"fire", "build", "1"},
           UserFile::kImage2,
           "7 FD02\n1 LeftKey CODE:00A1\n3 FB01\n5 FA05\n0 96\n2 LeftKey CODE:0021\n8 00FC\n"});
    }
    run({"macro new", {"macro", "new", "A"}});
    run({"macro set", {"macro", "set", "A"}, UserFile::kImage2, "3 FB05\n0 50\n3 FB06\n"});
    run({"macro export", {"macro", "export", "X"}});
    FlowFiles files;
    files.library_export = cell.FileBytes("X.bin").value_or(Bytes{});
    run({"set", {"set", "dpi.count=4", "lighting.step=3"}});
    run({"export", {"export", "X"}});
    files.json_settings = cell.Collect().user_file.value_or(Bytes{});
    run({"set", {"set", "dpi.count=6", "lighting.step=1"}});
    const Artifacts made = cell.Collect();
    files.mouse = made.mouse.value_or(Bytes{});
    files.driver = made.driver.value_or(Bytes{});
    files.macro_folder = made.macro_folder;
    return files;
  }

  void RunCommands(Mode mode, const std::vector<CommandCase>& commands,
                   const FlowFiles* flow_files = nullptr) {
    for (const auto& command : commands) {
      // What the command leaves when nothing goes wrong.
      Cell reference_cell(mode, driver_memory_, state_record_, flow_files);
      const auto reference_run = reference_cell.Run(command, "");
      const Artifacts reference = reference_cell.Collect();
      const bool reference_done = reference_run.exit_code == 0;
      // A flow that cannot succeed without faults tests nothing here.
      EXPECT_TRUE(flow_files == nullptr || reference_done)
          << command.name << ": " << reference_run.err;
      for (const std::string fault : kFaults) {
        Cell cell(mode, driver_memory_, state_record_, flow_files);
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
    // Each file of the macro folder is whole, old or new, and nothing else was left there or
    // beside the mouse (a temporary file of a write that stopped halfway).
    std::set<std::string> names;
    for (const auto* files : {&before.macro_folder, &after.macro_folder, &reference.macro_folder}) {
      for (const auto& [name, bytes] : *files) names.insert(name);
    }
    for (const std::string& name : names) {
      const auto now = Find(after.macro_folder, name);
      EXPECT_TRUE(now == Find(before.macro_folder, name) ||
                  now == Find(reference.macro_folder, name))
          << cell << " (macro folder file " << name << ")";
    }
    for (const std::string& name : after.cell_files) {
      EXPECT_TRUE(before.cell_files.contains(name) || reference.cell_files.contains(name))
          << cell << " (left " << name << ")";
    }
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

  static std::optional<Bytes> Find(const std::map<std::string, Bytes>& files,
                                   const std::string& name) {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }

  static inline Bytes driver_memory_;
  static inline Bytes state_record_;
  static inline FlowFiles eeprom_flow_files_;
  static inline FlowFiles driver_flow_files_;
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
    {"apply", {"apply"}},        {"load", {"load", "X"}, UserFile::kDriverModeFile},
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

const std::vector<CommandCase> kMacroFlows = {
    {"macro assign", {"macro", "assign", "office.4", "A"}},
    {"macro import-base", {"macro", "import-base", "X"}, UserFile::kMacroLibrary},
};

const std::vector<CommandCase> kFireFlows = {
    {"fire load", {"fire", "show"}},  // the fire page's first opening reads the fire area
    {"fire confirm", {"fire", "set", "1", "1", "count=5", "--button=gaming.6"}},
    {"fire import", {"fire", "import", "X"}, UserFile::kFireImage},
};

const std::vector<CommandCase> kSettingFlows = {
    {"set", {"set", "dpi.count=5", "lighting.step=2"}},
    {"import", {"import", "X"}, UserFile::kJsonSettings},
};

// In driver-only mode an assignment also writes the driver macro list.
const std::vector<CommandCase> kDriverFlows = {
    {"macro assign", {"macro", "assign", "office.4", "A"}},
    {"set", {"set", "dpi.count=5", "lighting.step=2"}},
    {"import", {"import", "X"}, UserFile::kJsonSettings},
};

TEST_F(FaultMatrix, MacroFlowsInEepromMode) {
  RunCommands(Mode::kEeprom, kMacroFlows, &eeprom_flow_files_);
  RecordProperty("cells", cells_);
}

TEST_F(FaultMatrix, FireFlowsInEepromMode) {
  RunCommands(Mode::kEeprom, kFireFlows, &eeprom_flow_files_);
  RecordProperty("cells", cells_);
}

TEST_F(FaultMatrix, SettingFlowsInEepromMode) {
  RunCommands(Mode::kEeprom, kSettingFlows, &eeprom_flow_files_);
  RecordProperty("cells", cells_);
}

TEST_F(FaultMatrix, FlowsInDriverMode) {
  RunCommands(Mode::kDriver, kDriverFlows, &driver_flow_files_);
  RecordProperty("cells", cells_);
}

// A byte the mouse (or the driver) keeps whatever is written to it, at an address the flow
// really changes: every flow that writes the configuration reads back what it wrote, so the cell
// ends with exit 1 naming that address, and the byte is the old one. (The apply command writes
// back what it read, which changes no byte; set and import are the apply with changes.)
struct StuckCell {
  Mode mode;
  CommandCase command;
  std::uint32_t address;
};

const std::vector<StuckCell> kStuckCells = {
    {Mode::kEeprom, kSettingFlows[0], 0x02},  // dpi.count
    {Mode::kEeprom, kSettingFlows[1], 0x02},
    {Mode::kEeprom, kMacroFlows[0], 0x49},   // office button 4's code
    {Mode::kEeprom, kMacroFlows[1], 0x101},  // slot 1's name
    {Mode::kEeprom, kFireFlows[1], 0x503},   // record 1's count, with the gun key confirm
    {Mode::kEeprom, {"fire set", {"fire", "set", "1", "1", "count=4"}}, 0x503},
    {Mode::kEeprom, kFireFlows[2], 0x501},  // record 1's length
    {Mode::kEeprom, {"fire build", {"fire", "build", "1"}, UserFile::kImage2, "3 FB05\n"}, 0x501},
    {Mode::kDriver, kDriverFlows[0], 0x101},  // the first driver macro element's name
    {Mode::kDriver, kDriverFlows[1], 0x02},
    {Mode::kDriver, kDriverFlows[2], 0x02},
};

TEST_F(FaultMatrix, AStuckByteFailsEveryWriteFlowAndNamesItsAddress) {
  for (const StuckCell& stuck : kStuckCells) {
    const bool eeprom = stuck.mode == Mode::kEeprom;
    const FlowFiles* files = eeprom ? &eeprom_flow_files_ : &driver_flow_files_;
    const std::string where = std::string(eeprom ? "eeprom " : "driver ") + stuck.command.name;
    Cell reference_cell(stuck.mode, driver_memory_, state_record_, files);
    const auto reference_run = reference_cell.Run(stuck.command, "");
    ASSERT_EQ(reference_run.exit_code, 0) << where << ": " << reference_run.err;
    const Artifacts reference = reference_cell.Collect();
    const auto memory = [eeprom](const Artifacts& artifacts) {
      return (eeprom ? artifacts.mouse : artifacts.driver).value_or(Bytes{});
    };
    const auto byte_at = [&stuck](const Bytes& bytes) {
      return stuck.address < bytes.size() ? bytes[stuck.address] : std::uint8_t{0};
    };
    // The flow really changes the byte.
    ASSERT_NE(byte_at(memory(reference)), byte_at(memory(reference_cell.before()))) << where;

    Cell cell(stuck.mode, driver_memory_, state_record_, files);
    char address[16];
    std::snprintf(address, sizeof address, eeprom ? "0x%03x" : "0x%04x", stuck.address);
    const auto run =
        cell.Run(stuck.command, std::string(eeprom ? "stuck=" : "driverstuck=") + address);
    const Artifacts after = cell.Collect();
    EXPECT_EQ(run.exit_code, 1) << where << ": " << run.err;
    EXPECT_NE(run.err.find(std::string(eeprom ? "write " : "filter driver write ") + address),
              std::string::npos)
        << where << ": " << run.err;
    EXPECT_EQ(byte_at(memory(after)), byte_at(memory(cell.before()))) << where;
    Check(stuck.mode, stuck.command, "stuck", run, cell.before(), after, reference, true);
  }
}

// Every command in both modes, run while another program owns the mouse (holds the state
// file's lock, as a window applying or a second zeltctl would): the command waits for its turn
// and then does exactly what it does alone; or, when the other keeps the mouse beyond the wait,
// gives up saying so and changes nothing. All cells of a kind run at once, since each waits.
struct CommandGroup {
  Mode mode;
  const std::vector<CommandCase>* commands;
  bool with_flow_files;
};

TEST_F(FaultMatrix, EveryCommandTakesItsTurnWithTheMouse) {
  const std::vector<CommandGroup> groups = {
      {Mode::kEeprom, &kReadingCommands, false}, {Mode::kEeprom, &kWritingCommands, false},
      {Mode::kDriver, &kDriverCommands, false},  {Mode::kEeprom, &kMacroFlows, true},
      {Mode::kEeprom, &kFireFlows, true},        {Mode::kEeprom, &kSettingFlows, true},
      {Mode::kDriver, &kDriverFlows, true},
  };
  struct Running {
    std::string name;
    std::unique_ptr<Cell> cell;
    Artifacts reference;
    bool reference_done = false;
    FileLock held;
    std::unique_ptr<BackgroundProgram> program;
  };
  for (const bool kept_too_long : {false, true}) {
    std::vector<Running> cells;
    for (const CommandGroup& group : groups) {
      const FlowFiles* files = !group.with_flow_files        ? nullptr
                               : group.mode == Mode::kEeprom ? &eeprom_flow_files_
                                                             : &driver_flow_files_;
      for (const CommandCase& command : *group.commands) {
        Running running;
        running.name = std::string(group.mode == Mode::kEeprom ? "eeprom " : "driver ") +
                       command.name + (kept_too_long ? " beside a long owner" : " beside an owner");
        Cell reference_cell(group.mode, driver_memory_, state_record_, files);
        running.reference_done = reference_cell.Run(command, "").exit_code == 0;
        running.reference = reference_cell.Collect();
        running.cell = std::make_unique<Cell>(group.mode, driver_memory_, state_record_, files);
        running.held = running.cell->HoldMouse();
        running.program = running.cell->Start(command);
        cells.push_back(std::move(running));
      }
    }
    if (!kept_too_long) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      for (Running& running : cells) running.held.Release();
    }
    for (Running& running : cells) {
      const auto run = running.program->Finish(std::chrono::seconds(60));
      const Artifacts after = running.cell->Collect();
      const Artifacts& before = running.cell->before();
      const std::string cell = running.name + ": " + run.err;
      ASSERT_FALSE(run.timed_out) << cell;
      if (kept_too_long) {
        EXPECT_EQ(run.exit_code, 1) << cell;
        EXPECT_NE(run.err.find("another program is using it"), std::string::npos) << cell;
        EXPECT_EQ(after.mouse, before.mouse) << cell;
        EXPECT_EQ(after.driver, before.driver) << cell;
        EXPECT_EQ(after.state_file, before.state_file) << cell;
        EXPECT_EQ(after.user_file, before.user_file) << cell;
      } else {
        EXPECT_EQ(run.exit_code == 0, running.reference_done) << cell;
        EXPECT_EQ(after.mouse, running.reference.mouse) << cell;
        EXPECT_EQ(after.driver, running.reference.driver) << cell;
        EXPECT_EQ(after.state_file, running.reference.state_file) << cell;
        EXPECT_EQ(after.user_file, running.reference.user_file) << cell;
        EXPECT_EQ(after.macro_folder, running.reference.macro_folder) << cell;
      }
      ++cells_;
    }
  }
  RecordProperty("cells", cells_);
}

// The key test runs in wall time, so it meets a smaller set of faults. It only reads: whatever
// the mouse does, it ends on time and leaves the mouse and the driver as they were.
TEST_F(FaultMatrix, KeyTestEndsOnTimeAndOnlyReads) {
  for (Mode mode : {Mode::kEeprom, Mode::kDriver}) {
    for (const std::string fault :
         {"error=5:all", "vanish=60", "notready", "silent", "busy=5", "getfail=all"}) {
      Cell cell(mode, driver_memory_, state_record_);
      const auto run =
          cell.Run({"key test", {"key-test", "--for=1"}, UserFile::kImage2, "", false}, fault);
      ASSERT_FALSE(run.timed_out) << fault;
      EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 1) << fault << ": " << run.err;
      const Artifacts after = cell.Collect();
      EXPECT_EQ(after.mouse, cell.before().mouse) << fault;
      EXPECT_EQ(after.driver, cell.before().driver) << fault;
      EXPECT_EQ(after.macro_folder, cell.before().macro_folder) << fault;
    }
  }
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
