// zeltctl killed (SIGKILL) at random points while it saves each kind of file the user owns: a
// profile, the macro library, the gun key library, the driver-mode state file, the pointer
// settings store and the virtual mouse's state. Every file it may write is then whole, either as
// it was or as the finished command leaves it; and once the same command has run again, no
// temporary file of a killed write is left anywhere. The kill points come from a fixed seed, so
// every run tries the same spread of points.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/builtin_images.h"
#include "support/background_program.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test_support::BackgroundProgram;
using test_support::RunProgramAtHome;
using test_support::TempDir;
using Bytes = std::vector<std::uint8_t>;
using Tree = std::map<std::string, Bytes>;  // path relative to the folder -> bytes

constexpr int kKillsPerWriter = 16;
constexpr unsigned kSeed = 20261212;

// GNOME's settings in GLib's key file (so a pointer change touches no desktop), no X server.
const std::vector<std::string> kEnvironment = {"GSETTINGS_BACKEND=keyfile", "DISPLAY"};

Tree Files(const fs::path& folder) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    tree[fs::relative(entry.path(), folder).string()] =
        ReadFileBytes(entry.path(), 1 << 20).value_or(Bytes{});
  }
  return tree;
}

void Materialize(const Tree& tree, const fs::path& folder) {
  for (const auto& [name, bytes] : tree) {
    fs::create_directories((folder / name).parent_path());
    ASSERT_TRUE(WriteFileAtomic(folder / name, bytes));
  }
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

// "@" in an argument stands for the folder the command runs in.
std::vector<std::string> InFolder(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<std::string> placed;
  for (std::string arg : args) {
    if (const std::size_t at = arg.find('@'); at != std::string::npos) {
      arg.replace(at, 1, folder.string());
    }
    placed.push_back(arg);
  }
  return placed;
}

struct Writer {
  const char* name;
  // The files before the command: written directly, then made by zeltctl's own commands.
  Tree files;
  std::vector<std::vector<std::string>> preparation;
  std::vector<std::string> command;
  std::string input = {};
  const char* checked = "";  // the file this writer is about
};

std::vector<std::string> Virtual(std::vector<std::string> command,
                                 const std::string& mode = "eeprom") {
  std::vector<std::string> args = {"--virtual=@/S", "--virtual-time", "--macro-folder=@/M",
                                   "--mode=" + mode};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

Bytes Image(int number) {
  const DataBuf& image = BuiltinImage(number);
  return Bytes(image.begin(), image.end());
}

std::vector<Writer> Writers() {
  return {
      {"profile", {{"S", Image(1)}, {"P", Image(2)}}, {}, Virtual({"save", "@/P"}), "", "P"},
      {"macro library",
       {{"S", Image(1)}},
       {Virtual({"macro", "new", "A"})},
       Virtual({"macro", "set", "A"}),
       "3 FB05\n0 50\n3 FB06\n",
       "M/Macro.bin"},
      {"gun key library",
       {{"S", Image(1)}},
       {Virtual({"fire", "library", "add", "1", "1"})},
       Virtual({"fire", "library", "add", "2", "2"}),
       "",
       "M/ZELT507K Fire Macro.bin"},
      {"state file",
       {{"S", Image(1)}},
       {Virtual({"set", "dpi.count=4"}, "driver")},
       Virtual({"set", "dpi.count=5", "lighting.step=2"}, "driver"),
       "",
       "M/DriverTempCPIAndLedData.bin"},
      {"pointer settings store",
       {},
       {{"pointer", "set", "speed=3"}},
       // Both in the mouse key: a change of the wheel too is a second save of its own.
       {"pointer", "set", "speed=9", "double-click=3"},
       "",
       ".config/zelt507k/pointer.ini"},
      {"virtual mouse state", {{"S", Image(1)}}, {}, Virtual({"poke", "0x40", "0102"}), "", "S"},
  };
}

// Runs `args` to its end in `folder`, which is also the user's home.
test_support::ProgramResult RunIn(const fs::path& folder, const std::vector<std::string>& args,
                                  const std::string& input = "") {
  BackgroundProgram program(folder, ZELTCTL_PATH, InFolder(args, folder), kEnvironment, input);
  return program.Finish(std::chrono::seconds(60));
}

std::optional<Bytes> Find(const Tree& tree, const std::string& name) {
  const auto found = tree.find(name);
  if (found == tree.end()) return std::nullopt;
  return found->second;
}

// The files before the command, and the files once it finished undisturbed.
struct Reference {
  Tree before;
  Tree after;
  std::chrono::microseconds duration{0};
};

// The macro folder is there, as the window makes it at its first start.
void Prepare(const Tree& files, const fs::path& folder) {
  fs::create_directory(folder / "M");
  Materialize(files, folder);
}

Reference MakeReference(const Writer& writer) {
  TempDir dir;
  Prepare(writer.files, dir.path());
  for (const auto& step : writer.preparation) {
    const auto prepared = RunIn(dir.path(), step);
    EXPECT_EQ(prepared.exit_code, 0) << writer.name << ": " << prepared.err;
  }
  Reference reference;
  reference.before = Files(dir.path());
  const auto start = std::chrono::steady_clock::now();
  const auto done = RunIn(dir.path(), writer.command, writer.input);
  reference.duration = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  EXPECT_EQ(done.exit_code, 0) << writer.name << ": " << done.err;
  reference.after = Files(dir.path());
  EXPECT_NE(Find(reference.before, writer.checked), Find(reference.after, writer.checked))
      << writer.name << ": the command changes nothing, so a kill proves nothing";
  return reference;
}

TEST(SaveUnderKill, EveryFileIsOldOrNewAndTheNextRunLeavesNoTemporaryFile) {
  std::mt19937 random(kSeed);
  int kills = 0;
  int landed = 0;  // kills that met the program still running
  for (const Writer& writer : Writers()) {
    const Reference reference = MakeReference(writer);
    if (HasFailure()) return;
    // Points spread over the whole run, from the start to a little past its usual end.
    std::uniform_int_distribution<long> delay_us(0, reference.duration.count() * 5 / 4);
    for (int i = 0; i < kKillsPerWriter; ++i) {
      TempDir dir;
      Prepare(reference.before, dir.path());
      const long delay = delay_us(random);
      {
        BackgroundProgram program(dir.path(), ZELTCTL_PATH, InFolder(writer.command, dir.path()),
                                  kEnvironment, writer.input);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        if (program.Kill()) ++landed;
      }
      ++kills;
      const std::string where =
          std::string(writer.name) + ", killed after " + std::to_string(delay) + " us";

      // The files this program writes are all in the reference runs. GLib's settings file stands
      // for the desktop's own settings: GLib writes it, one key at a time, so it is not checked.
      const Tree killed = Files(dir.path());
      std::set<std::string> names;
      for (const Tree* tree : {&reference.before, &reference.after}) {
        for (const auto& [name, bytes] : *tree) {
          if (!name.starts_with(".config/glib-2.0/")) names.insert(name);
        }
      }
      for (const std::string& name : names) {
        const auto now = Find(killed, name);
        EXPECT_TRUE(now == Find(reference.before, name) || now == Find(reference.after, name))
            << where << ": " << name << " is neither the old file nor the new one";
      }

      const auto next = RunIn(dir.path(), writer.command, writer.input);
      EXPECT_EQ(next.exit_code, 0) << where << ": the next run: " << next.err;
      EXPECT_EQ(TemporaryFiles(dir.path()), std::vector<std::string>{}) << where;
    }
  }
  EXPECT_GT(landed, 0);
  RecordProperty("kills", kills);
  RecordProperty("landed", landed);
  std::printf("%d kills, %d while the program ran\n", kills, landed);
}

}  // namespace
}  // namespace zelt
