/*
 * Checks the lock taken before a file is changed. Taking it makes a sibling file named after the
 * target plus ".lock". A second holder waits out its timeout and then fails with the error it was
 * given. A release lets a holder that is still waiting go on. Lock paths that are a folder, a
 * symbolic link or inside a missing folder are refused, and the link is not followed.
 */
#include "util/file_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/run_program.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

TEST(FileLock, ASecondHolderWaitsThenGivesUpWithItsMessage) {
  TempDir dir;
  const fs::path file = dir.File("Macro.bin");
  auto first = LockFileForChange(file);
  ASSERT_TRUE(first) << first.error().Text();
  EXPECT_TRUE(fs::is_regular_file(dir.File("Macro.bin.lock")));

  const auto start = std::chrono::steady_clock::now();
  // Acquire takes the lock path directly along with its own Error, and returns that Error's Text
  // once 150 ms pass without the lock.
  auto second = FileLock::Acquire(LockPathOf(file), 150ms, Error{"busy", "it is"});
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().Text(), "busy: it is");
  // The wait is timed from outside, which shows Acquire did not give up before its timeout ran
  // out.
  EXPECT_GE(waited, 150ms);

  auto timed_out = LockFileForChange(file, 50ms);
  ASSERT_FALSE(timed_out);
  EXPECT_EQ(timed_out.error().Text(),
            "cannot change " + file.string() + ": another program is changing it (it has held " +
                file.string() + ".lock for over 50 ms); try again when it has finished");

  // Released while another waits: that one goes on at once.
  std::thread release([&first] {
    std::this_thread::sleep_for(100ms);
    first->Release();
  });
  // The 5 s timeout is far above the 100 ms sleep, so the release comes while this call is still
  // waiting.
  auto third = LockFileForChange(file, 5s);
  release.join();
  EXPECT_TRUE(third);
}

TEST(FileLock, RefusesALockPathThatIsNotAFileOfItsOwn) {
  TempDir dir;
  fs::create_directory(dir.File("folder.lock"));
  fs::create_symlink(dir.File("elsewhere"), dir.File("link.lock"));
  for (const char* name : {"folder", "link", "missing-folder/file"}) {
    auto lock = LockFileForChange(dir.File(name), 50ms);
    ASSERT_FALSE(lock) << name;
    EXPECT_THAT(lock.error().Text(), HasSubstr("cannot lock " + dir.File(name) + ".lock: "));
  }
  // The dangling link's target must not have been created by following the link.
  EXPECT_FALSE(fs::exists(dir.File("elsewhere")));
}

}  // namespace
}  // namespace zelt
