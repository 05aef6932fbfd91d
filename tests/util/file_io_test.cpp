#include "util/file_io.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/run_program.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::TempDir;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Sets the process umask for the scope of a test and puts the old one back.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

// A folder holding one of each kind of thing a path can name.
class Zoo {
 public:
  Zoo() {
    WriteText(regular(), "twelve bytes");
    fs::create_directory(folder());
    EXPECT_EQ(::mkfifo(fifo().c_str(), 0600), 0);
    fs::create_symlink(regular(), link_to_regular());
    fs::create_symlink(fifo(), link_to_fifo());
    fs::create_symlink(dir_.File("nowhere"), dangling());
    fs::create_symlink(loop(), loop());  // ln -s loop loop
  }
  std::string regular() const { return dir_.File("regular"); }
  std::string folder() const { return dir_.File("folder"); }
  std::string fifo() const { return dir_.File("fifo"); }
  std::string link_to_regular() const { return dir_.File("link-to-regular"); }
  std::string link_to_fifo() const { return dir_.File("link-to-fifo"); }
  std::string dangling() const { return dir_.File("dangling"); }
  std::string loop() const { return dir_.File("loop"); }
  std::string missing() const { return dir_.File("missing"); }
  std::string below_a_file() const { return dir_.File("regular/child"); }
  const fs::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

TEST(ReadFileBytes, ReadsRegularFilesUpToTheLimit) {
  Zoo zoo;
  EXPECT_EQ(ReadFileBytes(zoo.regular(), 100), AsBytes("twelve bytes"));
  EXPECT_EQ(ReadFileBytes(zoo.link_to_regular(), 6), AsBytes("twelve"));
  EXPECT_EQ(ReadFileBytes(zoo.regular(), 0), Bytes{});
}

// Each refusal comes back at once (a FIFO without a writer would otherwise block in open or
// read for ever) and names the file and the reason.
TEST(ReadFileBytes, RefusesWhatIsNotARegularFileWithoutBlocking) {
  Zoo zoo;
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {zoo.fifo(), "not a regular file (a FIFO)"},
      {zoo.link_to_fifo(), "not a regular file (a FIFO)"},
      {zoo.folder(), "not a regular file (a folder)"},
      {"/dev/null", "not a regular file (a character device)"},
      {zoo.loop(), "Too many levels of symbolic links"},
      {zoo.dangling(), "No such file or directory"},
      {zoo.missing(), "No such file or directory"},
      {zoo.below_a_file(), "Not a directory"},
  };
  for (const auto& c : cases) {
    const auto read = ReadFileBytes(c.path, 4096);
    ASSERT_FALSE(read) << c.path;
    EXPECT_THAT(read.error().Text(), HasSubstr(c.path + ": " + c.reason));
  }
}

TEST(InspectPath, TellsMissingFromUnknownAndNeverThrows) {
  Zoo zoo;
  struct Case {
    std::string path;
    std::optional<PathKind> kind;
    std::string error;  // when no kind
  };
  const Case cases[] = {
      {zoo.missing(), PathKind::kMissing, ""},
      {zoo.regular(), PathKind::kRegular, ""},
      {zoo.link_to_regular(), PathKind::kRegular, ""},
      {zoo.folder(), PathKind::kDirectory, ""},
      {zoo.fifo(), PathKind::kOther, ""},
      {zoo.link_to_fifo(), PathKind::kOther, ""},
      {"/dev/null", PathKind::kOther, ""},
      {zoo.loop(), std::nullopt, "Too many levels of symbolic links"},
      {zoo.dangling(), std::nullopt, "a symbolic link to a missing file"},
      {zoo.below_a_file(), std::nullopt, "Not a directory"},
  };
  for (const auto& c : cases) {
    const auto kind = InspectPath(c.path);
    ASSERT_EQ(kind.ok(), c.kind.has_value()) << c.path;
    if (c.kind) {
      EXPECT_EQ(*kind, *c.kind) << c.path;
    } else {
      EXPECT_EQ(kind.error().Text(), "cannot check " + c.path + ": " + c.error);
    }
  }
}

TEST(InspectPath, AFolderThatMayNotBeSearchedIsAnErrorNotMissing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root searches every folder";
  TempDir dir;
  const std::string locked = dir.File("locked");
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::none);
  const auto kind = InspectPath(locked + "/file");
  ASSERT_FALSE(kind);
  EXPECT_EQ(kind.error().Text(), "cannot check " + locked + "/file: Permission denied");
  fs::permissions(locked, fs::perms::owner_all);
}

TEST(WriteFileAtomic, GivesDataFilesReadWriteBitsWithinTheUmask) {
  struct Case {
    mode_t umask;
    std::optional<mode_t> old_mode;  // nothing: a new file
    mode_t expected;
  };
  const Case cases[] = {
      {022, std::nullopt, 0644},
      {077, std::nullopt, 0600},
      {002, std::nullopt, 0664},
      {022, 0666, 0644},   // world write is not carried over past the umask
      {002, 0666, 0664},   // group write is where the umask allows it
      {022, 04755, 0644},  // never setuid, never executable
      {022, 02775, 0644},
      {022, 01777, 0644},
      {022, 0600, 0600},  // a private file stays private
      {077, 0644, 0644},  // a file the user shared stays readable
      {022, 0444, 0444},  // and a read-only one read-only
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.File("profile.bin");
    if (c.old_mode) {
      WriteText(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), *c.old_mode), 0);
    }
    {
      ScopedUmask mask(c.umask);
      const Status written = WriteFileAtomic(path, AsBytes("new"));
      ASSERT_TRUE(written) << written.error().Text();
    }
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(ModeOf(path) & 07777, c.expected)
        << std::oct << "umask " << c.umask << ", old " << c.old_mode.value_or(0);
  }
}

TEST(WriteFileAtomic, RefusesTargetsThatAreNotFilesAndLeavesThemAlone) {
  Zoo zoo;
  const std::set<std::string> before = Names(zoo.path());
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {zoo.fifo(), "will not replace " + zoo.fifo() + ": not a regular file (a FIFO)"},
      {zoo.link_to_fifo(),
       "will not replace " + zoo.link_to_fifo() + ": not a regular file (a FIFO)"},
      {zoo.folder(), "will not replace " + zoo.folder() + ": not a regular file (a folder)"},
      {zoo.loop(), "will not replace " + zoo.loop() + ": Too many levels of symbolic links"},
      {zoo.below_a_file(), "cannot write " + zoo.below_a_file() + ": Not a directory"},
      {zoo.folder() + "/", "cannot write " + zoo.folder() + "/: no file name"},
  };
  for (const auto& c : cases) {
    const Status written = WriteFileAtomic(c.path, Bytes{1, 2, 3});
    ASSERT_FALSE(written) << c.path;
    EXPECT_EQ(written.error().Text(), c.error);
  }
  EXPECT_EQ(Names(zoo.path()), before) << "nothing replaced, no temporary file left";
  EXPECT_TRUE(S_ISFIFO(ModeOf(zoo.fifo())));
  EXPECT_TRUE(S_ISLNK(ModeOf(zoo.link_to_fifo())));
  EXPECT_TRUE(S_ISLNK(ModeOf(zoo.loop())));
}

// A symbolic link is itself replaced by the new file; what it pointed to is not written.
TEST(WriteFileAtomic, ReplacesASymbolicLinkNotItsTarget) {
  Zoo zoo;
  ASSERT_TRUE(WriteFileAtomic(zoo.link_to_regular(), AsBytes("new")));
  EXPECT_TRUE(S_ISREG(ModeOf(zoo.link_to_regular())));
  EXPECT_EQ(ReadText(zoo.link_to_regular()), "new");
  EXPECT_EQ(ReadText(zoo.regular()), "twelve bytes");

  ASSERT_TRUE(WriteFileAtomic(zoo.dangling(), AsBytes("new")));
  EXPECT_EQ(ReadText(zoo.dangling()), "new");
  EXPECT_FALSE(fs::exists(zoo.path() / "nowhere"));
}

TEST(WriteFileAtomic, RemovesOnlyTheTemporaryFilesAKilledWriteLeftBesideThePath) {
  TempDir dir;
  const std::string path = dir.File("profile.bin");
  // Left by killed runs: removed.
  for (const char* name : {"profile.bin.tmp-abc123", "profile.bin.tmp-ZZZZZZ"}) {
    WriteText(dir.File(name), "half a file");
  }
  // Not ours to remove: other names, other kinds, and a write still in progress (it holds the
  // lock a running write keeps on its temporary file).
  const std::set<std::string> kept = {
      "profile.bin.tmp-abc12",  "profile.bin.tmp-abc1234", "profile.bin.tmp-ab.123",
      "other.bin.tmp-abc123",   "profile.bin.tmp-",        "xprofile.bin.tmp-abc123",
      "profile.bin.tmp-folder", "profile.bin.tmp-symlnk",  "profile.bin.tmp-inwrit",
  };
  for (const auto& name : kept) WriteText(dir.File(name), "someone else's");
  fs::remove(dir.File("profile.bin.tmp-folder"));
  fs::create_directory(dir.File("profile.bin.tmp-folder"));
  fs::remove(dir.File("profile.bin.tmp-symlnk"));
  fs::create_symlink(dir.File("other.bin.tmp-abc123"), dir.File("profile.bin.tmp-symlnk"));
  const int in_progress = ::open(dir.File("profile.bin.tmp-inwrit").c_str(), O_RDONLY);
  ASSERT_GE(in_progress, 0);
  ASSERT_EQ(::flock(in_progress, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomic(path, AsBytes("new")));
  ::close(in_progress);

  std::set<std::string> expected = kept;
  expected.insert("profile.bin");
  EXPECT_EQ(Names(dir.path()), expected);
  EXPECT_EQ(ReadText(dir.File("other.bin.tmp-abc123")), "someone else's");
}

// Writers of one file at once, as two programs saving the same library: each write's clean-up of
// leftovers must never take a temporary file another write is still filling, so every write
// succeeds and the file is always one of the written ones.
TEST(WriteFileAtomic, WritersAtOnceNeverRemoveEachOthersTemporaryFiles) {
  TempDir dir;
  const std::string path = dir.File("Macro.bin");
  constexpr int kWriters = 4;
  constexpr int kWritesEach = 250;
  std::atomic<int> failures{0};
  std::string first_failure;
  std::mutex failure_mutex;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      const Bytes bytes(64, static_cast<std::uint8_t>('a' + w));
      for (int i = 0; i < kWritesEach; ++i) {
        if (Status written = WriteFileAtomic(path, bytes); !written) {
          std::lock_guard lock(failure_mutex);
          if (failures++ == 0) first_failure = written.error().Text();
        }
      }
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failures.load(), 0) << first_failure;
  const std::string text = ReadText(path);
  EXPECT_EQ(text.size(), 64u);
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"Macro.bin"});
}

}  // namespace
}  // namespace zelt
