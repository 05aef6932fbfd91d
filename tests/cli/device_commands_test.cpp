// zeltctl's memory commands, run as a person runs them, against the virtual mouse.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "config/builtin_images.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::ReadText;
using test_support::RunZeltctl;
using test_support::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// Same helper as in the configuration tests: an unreadable file gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  return ReadFileBytes(path, 1 << 20).value_or(std::vector<std::uint8_t>{});
}

// The trace records each 8-byte report sent (">") and each reply received ("<"), six pairs in all
// for one two-byte peek.
TEST(Zeltctl, PeekPrintsTheCodesAndTracesTheSessionBracket) {
  TempDir dir;
  const std::string state = dir.File("S"), trace = dir.File("T");
  auto run = RunZeltctl({"--virtual=" + state, "--trace=" + trace, "peek", "0x36", "2"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "0036: ff ff\n");
  EXPECT_EQ(ReadText(trace),
            "> 04 01 00 00 00 00 00 00\n"
            "< 04 a6 00 00 00 00 00 cc\n"
            "> 04 03 00 00 00 00 00 00\n"
            "< 04 aa 04 35 00 00 00 cc\n"
            "> 04 04 36 00 02 00 00 00\n"
            "< 04 00 00 00 00 00 00 cc\n"
            "> 04 05 00 00 00 00 00 00\n"
            "< 04 ff ff ff ff ff ff cc\n"
            "> 04 08 00 00 00 00 00 00\n"
            "< 04 00 00 00 00 00 00 cc\n"
            "> 04 02 00 00 00 00 00 00\n"
            "< 04 00 00 00 00 00 00 cc\n");
  // The state file was created from built-in image 1.
  const DataBuf& image1 = BuiltinImage(1);
  // With no state file given beforehand, the run writes built-in image 1 as the new state.
  EXPECT_EQ(ReadBytes(state), std::vector<std::uint8_t>(image1.begin(), image1.end()));
}

// A trace file that is a file the run reads or writes, under its own name, a second name or a
// symbolic link, is refused before anything is written: every file keeps its bytes. A trace file
// of its own is emptied first; a link to a device is followed.
TEST(Zeltctl, TraceRefusesTheFilesTheRunUses) {
  // Builds one file of each kind the run uses: the state file, a macro library, and a settings
  // file for import.
  TempDir dir;
  const std::string state = dir.File("S"), library = dir.File("M/Macro.bin");
  const std::string settings = dir.File("E.json"), fresh = dir.File("new.json");
  ASSERT_TRUE(WriteFileAtomic(state, BuiltinImage(1)));
  std::filesystem::create_directories(dir.path() / "M");
  std::ofstream(library, std::ios::binary) << std::string(25600, '\x5a');
  std::ofstream(settings) << R"({"dpi.count": 4})";
  // A hard link gives the state file a second name, which must still be recognised as the state
  // file.
  std::filesystem::create_hard_link(state, dir.File("second name"));
  // A symbolic link to the library, which the trace option must refuse rather than follow.
  std::filesystem::create_symlink(library, dir.File("link"));
  const std::vector<std::string> peek = {"peek", "0", "2"};
  struct Case {
    std::string trace;
    std::vector<std::string> command;
    std::string message;
  };
  const Case cases[] = {
      {state, peek, "it is " + state + ", the virtual mouse's state file"},
      {dir.File("second name"), peek, "it is " + state + ", the virtual mouse's state file"},
      {library, peek, "a file of the macro folder"},
      {dir.File("link"), peek, "a symbolic link to a file"},
      {settings, {"import", settings}, "a file the command names"},
      {fresh, {"export", fresh}, "a file the command names"},
  };
  for (const Case& c : cases) {
    // --virtual-time is set for every refused case, so these runs do not wait on real time.
    std::vector<std::string> args = {"--virtual=" + state, "--virtual-time",
                                     "--macro-folder=" + dir.File("M"), "--trace=" + c.trace};
    args.insert(args.end(), c.command.begin(), c.command.end());
    const auto run = RunZeltctl(args);
    EXPECT_EQ(run.exit_code, 2) << c.trace << ": " << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.trace;
    const DataBuf& image = BuiltinImage(1);
    // After each refused run, every file must still hold its original bytes and the export target
    // must not exist.
    EXPECT_EQ(ReadBytes(state), std::vector<std::uint8_t>(image.begin(), image.end())) << c.trace;
    EXPECT_EQ(ReadBytes(library), std::vector<std::uint8_t>(25600, 0x5a)) << c.trace;
    EXPECT_EQ(ReadText(settings), R"({"dpi.count": 4})") << c.trace;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << c.trace;
  }

  // An existing trace file full of 'x' must be emptied before the trace is written.
  std::ofstream(dir.File("T")) << std::string(4096, 'x');
  // A link to /dev/null points at a device rather than a file, so following it is allowed.
  std::filesystem::create_symlink("/dev/null", dir.File("null"));
  for (const std::string& trace : {dir.File("T"), dir.File("null")}) {
    const auto run = RunZeltctl(
        {"--virtual=" + state, "--virtual-time", "--trace=" + trace, "peek", "0x36", "2"});
    EXPECT_EQ(run.exit_code, 0) << trace << ": " << run.err;
  }
  // rfind with position 0 only matches at the start, so the trace must begin with the first
  // request line.
  EXPECT_EQ(ReadText(dir.File("T")).rfind("> 04 01 00 00 00 00 00 00\n", 0), 0u);
  EXPECT_EQ(ReadText(dir.File("T")).find('x'), std::string::npos);
}

// The state is created by the first run and must carry the poked bytes into the second run.
TEST(Zeltctl, PokeIsKeptInTheStateFileAndSeenByTheNextRun) {
  TempDir dir;
  const std::string state = "--virtual=" + dir.File("S");
  auto poke = RunZeltctl({state, "poke", "0x100", "a1 fe 03"});
  ASSERT_EQ(poke.exit_code, 0) << poke.err;
  EXPECT_EQ(poke.out, "wrote 3 bytes at 0x100\n");
  // 254 is decimal for 0xfe, so the six bytes run from two before the poke to one after it.
  auto peek = RunZeltctl({state, "peek", "254", "6"});
  ASSERT_EQ(peek.exit_code, 0) << peek.err;
  EXPECT_EQ(peek.out, "00fe: ff ff a1 fe 03 00\n");
}

TEST(Zeltctl, DumpAndWriteImageMoveWholeImages) {
  TempDir dir;
  const std::string state = "--virtual=" + dir.File("S");
  std::vector<std::uint8_t> image(2048);
  // Each byte is i*13 cut to 8 bits (i = 20 gives 260, stored as 4), so the pattern varies from
  // byte to byte and a shifted copy would show.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 13);
  ASSERT_TRUE(WriteFileAtomic(dir.File("in.bin"), image));
  auto write = RunZeltctl({state, "write-image", dir.File("in.bin")});
  ASSERT_EQ(write.exit_code, 0) << write.err;
  auto dump = RunZeltctl({state, "dump", dir.File("out.bin")});
  ASSERT_EQ(dump.exit_code, 0) << dump.err;
  EXPECT_EQ(ReadBytes(dir.File("out.bin")), image);
}

TEST(Zeltctl, LastingDifferencesAreReportedAsFail) {
  TempDir dir;
  std::vector<std::uint8_t> image(BuiltinImage(1).begin(), BuiltinImage(1).end());
  image[0x200] = 0x42;
  ASSERT_TRUE(WriteFileAtomic(dir.File("in.bin"), image));
  // The stuck fault keeps the mouse's old byte at 0x200, so the written image cannot match what
  // the mouse holds afterwards.
  auto run = RunZeltctl(
      {"--virtual=" + dir.File("S"), "--fault=stuck=0x200", "write-image", dir.File("in.bin")});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.err, HasSubstr("Fail"));
}

// Every bad command line must exit with 2, print a "zeltctl: " message on stderr and nothing on
// stdout.
TEST(Zeltctl, RejectsBadCommandLinesWithExitCode2) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--virtual", "frobnicate"},
      {"--bogus", "devices"},
      {"--virtual", "peek", "0x800", "1"},
      {"--virtual", "peek", "0x7ff", "2"},
      {"--virtual", "peek", "0", "0"},
      {"--virtual", "peek", "0x36"},
      {"--virtual", "peek", "4294967296", "1"},
      {"--virtual", "peek", "0", "4294967296"},
      {"--virtual", "poke", "0", "a1f"},
      {"--virtual", "poke", "0", "zz"},
      {"--virtual", "poke", "0x100000000", "a1"},
      {"--virtual", "caption", "020807", "--lang=4294967297"},  // 2^32 + 1 must not wrap to 1
      {"--virtual", "--fault=warp=9", "peek", "0", "1"},
      {"--fault=busy=1", "peek", "0", "1"},
  };
  for (const auto& args : cases) {
    auto run = RunZeltctl(args);
    EXPECT_EQ(run.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_THAT(run.err, HasSubstr("zeltctl: ")) << ::testing::PrintToString(args);
    EXPECT_TRUE(run.out.empty());
  }
}

// Lengths near 2^32 once wrapped around the "inside the memory" check and had zeltctl read
// gigabytes; each is refused with the range that address allows.
TEST(Zeltctl, PeekAndPokeStayInsideTheMemoryWhateverTheNumbers) {
  // The longest allowed length is 2048 minus the address: 2047 at address 1, and 1 at 0x7ff.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case refused[] = {
      {{"peek", "1", "4294967295"}, "LENGTH must be a number from 1 to 2047 at address 0x001"},
      {{"peek", "0x7ff", "0xffffffff"}, "from 1 to 1 at address 0x7ff"},
      {{"peek", "0x7ff", "0x100000001"}, "from 1 to 1 at address 0x7ff"},
      {{"peek", "0", "2049"}, "from 1 to 2048 at address 0x000"},
      {{"poke", "0x7ff", "a1fe"}, "from 1 to 1 bytes at address 0x7ff"},
  };
  for (const auto& c : refused) {
    TempDir dir;
    std::vector<std::string> args = {"--virtual=" + dir.File("S")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = RunZeltctl(args);
    EXPECT_EQ(run.exit_code, 2) << ::testing::PrintToString(c.args);
    EXPECT_THAT(run.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
    EXPECT_EQ(run.out, "");
  }
  // The edges themselves are allowed.
  TempDir dir;
  const std::string state = "--virtual=" + dir.File("S");
  // A full 2048-byte peek prints 128 lines, 16 bytes per line.
  auto whole = RunZeltctl({state, "peek", "0", "2048"});
  EXPECT_EQ(whole.exit_code, 0) << whole.err;
  EXPECT_EQ(std::count(whole.out.begin(), whole.out.end(), '\n'), 128);
  // Writing the very last address is allowed and reads back unchanged.
  auto last = RunZeltctl({state, "poke", "0x7ff", "5a"});
  EXPECT_EQ(last.exit_code, 0) << last.err;
  EXPECT_EQ(RunZeltctl({state, "peek", "0x7ff", "1"}).out, "07ff: 5a\n");
}

// FIFOs, folders and link loops given as FILE or as the state file end the run at once with
// exit 3, and are left as they were.
TEST(Zeltctl, FilesThatAreNotRegularAreRefusedWithoutWaiting) {
  // A FIFO opened for reading would block until some other process writes to it, so it must be
  // refused before it is opened.
  TempDir dir;
  const std::string fifo = dir.File("fifo"), loop = dir.File("loop");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(loop, loop);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--virtual", "write-image", fifo}, fifo + ": not a regular file (a FIFO)"},
      {{"--virtual", "dump", fifo}, "will not replace " + fifo + ": not a regular file"},
      {{"--virtual", "dump", dir.path().string()}, "not a regular file (a folder)"},
      {{"--virtual=" + fifo, "peek", "0", "1"}, fifo + ": not a regular file (a FIFO)"},
      {{"--virtual", "write-image", loop}, loop + ": Too many levels of symbolic links"},
      {{"--virtual", "dump", loop}, loop + ": Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    auto run = RunZeltctl(c.args);
    EXPECT_EQ(run.exit_code, 3) << ::testing::PrintToString(c.args);
    EXPECT_THAT(run.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
  // The FIFO must still be a FIFO after every case.
  struct stat info {};
  ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  // Only the FIFO and the link loop remain in the directory, so no temporary or output file was
  // left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
      << "no file was written beside them";
}

TEST(Zeltctl, DeviceFailuresExitWith1AndWriteNothing) {
  struct Case {
    const char* fault;
    const char* message;
  };
  // Each device fault must end with exit 1 and a matching message, and dump must not create its
  // output file.
  for (Case c :
       {Case{"notready", "mouse not ready"}, Case{"memtype=0", "mouse not ready"},
        Case{"vanish=0", "session refused"}, Case{"version=0x0103", "no ZELT507K mouse found"},
        Case{"error=1:all", "session refused"}, Case{"error=4:all", "read 0x000: command 0x04"},
        Case{"silent=2", "end of the session"}}) {
    TempDir dir;
    auto run =
        RunZeltctl({"--virtual", std::string("--fault=") + c.fault, "dump", dir.File("out")});
    EXPECT_EQ(run.exit_code, 1) << c.fault;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.fault;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out"))) << c.fault;
  }
}

TEST(Zeltctl, UnusableFilesExitWith3) {
  TempDir dir;
  // "only a few bytes" is 16 bytes, far short of the 2048 an image has.
  std::ofstream(dir.File("short.bin")) << "only a few bytes";
  auto write = RunZeltctl({"--virtual", "write-image", dir.File("short.bin")});
  EXPECT_EQ(write.exit_code, 3);
  EXPECT_THAT(write.err, HasSubstr("holds 16 bytes; an image has exactly 2048"));

  // The same short file as a state file is refused and must keep its text.
  auto state = RunZeltctl({"--virtual=" + dir.File("short.bin"), "peek", "0", "1"});
  EXPECT_EQ(state.exit_code, 3);
  EXPECT_EQ(ReadText(dir.File("short.bin")), "only a few bytes") << "a bad state is left alone";

  // A file far larger than an image is named as such, without being read whole.
  std::ofstream(dir.File("huge.bin")).close();
  // 2 << 30 is 2 GiB, made sparse by resize_file, so it uses almost no disk space.
  std::filesystem::resize_file(dir.File("huge.bin"), std::uintmax_t{2} << 30);  // sparse
  auto huge = RunZeltctl({"--virtual", "write-image", dir.File("huge.bin")});
  EXPECT_EQ(huge.exit_code, 3);
  EXPECT_THAT(huge.err, HasSubstr("holds more than 2048 bytes; an image has exactly 2048"));
  // The message must not give an exact size past 2048, so the test expects "more than 2048" and no
  // "2049".
  EXPECT_THAT(huge.err, Not(HasSubstr("2049")));
  std::filesystem::remove(dir.File("huge.bin"));

  // A file that does not exist is a file error, exit 3, and the message must name it.
  auto missing = RunZeltctl({"--virtual", "write-image", dir.File("absent.bin")});
  EXPECT_EQ(missing.exit_code, 3);
  EXPECT_THAT(missing.err, HasSubstr("absent.bin"));
}

}  // namespace
}  // namespace zelt
