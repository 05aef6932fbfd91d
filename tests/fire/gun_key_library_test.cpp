/*
 * Tests GunKeyLibrary on a file in a temporary folder holding ten three-byte entries (30 bytes).
 * Loading covers a missing file, a short file and a file longer than 30 bytes. Add fills the first
 * unused entry. Delete removes an entry by its number and moves every later entry one place
 * forward. A second GunKeyLibrary on the same file shows that each change is made on the file as
 * the other instance left it. Each change is read back from disk, so the tests check the bytes
 * actually written and not only the in-memory lists.
 */
#include "fire/gun_key_library.h"

#include <gtest/gtest.h>

#include "support/run_program.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

using test_support::TempDir;

// Hex text to bytes; the cases write entries separated by spaces, which parse as one run.
std::vector<std::uint8_t> Bytes(std::string_view hex) { return *ParseHexBytes(hex); }

struct GunKeyLibraryFixture : ::testing::Test {
  std::filesystem::path File() const { return folder.path() / kGunKeyLibraryFileName; }
  // Reads the file back, so a test sees the bytes a change wrote.
  std::vector<std::uint8_t> OnDisk() const { return *ReadFileBytes(File(), 64); }

  TempDir folder;
  GunKeyLibrary library;
};

TEST_F(GunKeyLibraryFixture, MissingFileLeavesTheListsEmptyAndCaptionsFixed) {
  // A missing file still loads without error; present_at_start records that it was absent.
  ASSERT_TRUE(library.Load(File()).ok());
  EXPECT_FALSE(library.present_at_start());
  EXPECT_FALSE(library.CaptionCodes().has_value());
  EXPECT_TRUE(library.Names().empty());
}

TEST_F(GunKeyLibraryFixture, DeleteMovesLaterEntriesForwardAndRenumbers) {
  // A 30-byte file with entries at positions 0 and 2; position 1 stays zero, so the names skip
  // "Fire Macro2".
  std::vector<std::uint8_t> file(30, 0);
  const auto first = Bytes("0C0101");
  const auto third = Bytes("0C0305");
  std::copy(first.begin(), first.end(), file.begin());
  std::copy(third.begin(), third.end(), file.begin() + 6);
  ASSERT_TRUE(WriteFileAtomic(File(), file).ok());

  ASSERT_TRUE(library.Load(File()).ok());
  EXPECT_TRUE(library.present_at_start());
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Fire Macro1", "Fire Macro3"}));
  // CaptionCodes is indexed by position, so position 2 gives the third entry's code.
  EXPECT_EQ(library.CaptionCodes()->at(2), "0C0305");

  // Delete takes the number from the name, here Macro1 at position 0. Each later entry moves one
  // place forward: the zero gap lands at position 0 and 0C0305 at position 1, now named Macro2.
  // The row selected afterwards, 0, is returned.
  auto selected = library.Delete(1);
  ASSERT_TRUE(selected.ok());
  EXPECT_EQ(*selected, std::optional<int>(0));
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Fire Macro2"}));
  EXPECT_EQ(library.entries()[1], "0C0305");
  EXPECT_EQ(OnDisk(),
            Bytes("000000 0C0305 000000 000000 000000 000000 000000 000000 000000 000000"));

  // Position 0 holds zero bytes now, so number 1 names no gun key.
  EXPECT_FALSE(library.Delete(1).ok());  // no longer used
  selected = library.Delete(2);
  ASSERT_TRUE(selected.ok());
  EXPECT_FALSE(selected->has_value());  // nothing left to select
}

TEST_F(GunKeyLibraryFixture, AddFillsTheFirstUnusedEntryAndRefusesTheEleventh) {
  ASSERT_TRUE(library.Load(File()).ok());
  for (int i = 1; i <= 10; ++i) {
    // Add(i, 10) writes the bytes 0C, i, 0A and returns the number it took: 1 to 10 in turn.
    auto added = library.Add(i, 10);
    ASSERT_TRUE(added.ok()) << added.error().Text();
    EXPECT_EQ(*added, i);
  }
  EXPECT_TRUE(library.full());
  EXPECT_FALSE(library.Add(1, 1).ok());
  // Ten entries of three bytes each.
  EXPECT_EQ(OnDisk().size(), 30u);
  EXPECT_EQ(library.entries()[0], "0C010A");
  EXPECT_EQ(library.entries()[9], "0C0A0A");

  // A gap left by a delete in the middle is refilled, never a used entry overwritten.
  ASSERT_TRUE(library.Delete(4).ok());
  // Deleting number 4 moves entries 5 to 10 forward, so the free place is the last one and the add
  // takes number 10.
  auto added = library.Add(2, 3);
  ASSERT_TRUE(added.ok());
  EXPECT_EQ(*added, 10);
  EXPECT_FALSE(library.Add(0, 3).ok());
}

TEST_F(GunKeyLibraryFixture, AShortFileFillsOnlyTheEntriesItReaches) {
  // Five bytes: entry 0 is complete, and the two bytes of entry 1 are not enough to fill it.
  ASSERT_TRUE(WriteFileAtomic(File(), Bytes("0C0202 0C03")).ok());
  ASSERT_TRUE(library.Load(File()).ok());
  EXPECT_EQ(library.entries()[0], "0C0202");
  EXPECT_EQ(library.entries()[1], "000000");
  // Names lists only used entries, so the zero entry 1 gets no name.
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Fire Macro1"}));
}

TEST_F(GunKeyLibraryFixture, AFailedRewriteKeepsTheLibraryAsItWas) {
  // The folder "gone" does not exist, so loading finds no file and the rewrite an add makes cannot
  // succeed.
  const auto file = folder.path() / "gone" / kGunKeyLibraryFileName;
  ASSERT_TRUE(library.Load(file).ok());
  EXPECT_FALSE(library.Add(1, 2).ok());
  // The failed add left nothing in memory.
  EXPECT_TRUE(library.Names().empty());
}

// The engineer page of a window and zeltctl on one library file: each change is made on the file
// as the other left it, and a delete aimed at a position finds its gun key where it moved.
TEST_F(GunKeyLibraryFixture, AChangeIsMadeOnTheLibraryAsAnotherProgramLeftIt) {
  ASSERT_TRUE(library.Load(File()).ok());
  ASSERT_TRUE(library.Add(1, 1).ok());
  // This library now holds 0C0101 and 0C0203.
  ASSERT_TRUE(library.Add(2, 3).ok());
  GunKeyLibrary other;
  ASSERT_TRUE(other.Load(File()).ok());

  // other takes number 3 for 0C0404.
  ASSERT_TRUE(other.Add(4, 4).ok());
  EXPECT_EQ(*library.Add(5, 5), 4);   // after the other's, not over it
  ASSERT_TRUE(other.Delete(1).ok());  // 0C0203 moves to position 1
  auto selected = library.Delete(2);  // 0C0203, where this library last saw it
  ASSERT_TRUE(selected.ok()) << selected.error().Text();
  EXPECT_EQ(*selected, std::optional<int>(0));
  // After other's delete the file held 0C0203, 0C0404, 0C0505; this delete found 0C0203 at
  // position 0 and moved the rest forward.
  EXPECT_EQ(OnDisk(),
            Bytes("0C0404 0C0505 000000 000000 000000 000000 000000 000000 000000 000000"));
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Fire Macro1", "Fire Macro2"}));

  ASSERT_TRUE(other.Delete(2).ok());  // 0C0404, which this library shows at position 1
  // Number 1 here is 0C0404, which other has already removed from the file.
  auto gone = library.Delete(1);
  ASSERT_FALSE(gone.ok());
  // The reason is prefixed with what was being done; the names are then read again from the file,
  // leaving only 0C0505.
  EXPECT_EQ(gone.error().Text(), "delete a gun key: Fire Macro1 was deleted by another program");
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Fire Macro1"}));
}

TEST_F(GunKeyLibraryFixture, ALongerFileIsNeverCutByAChange) {
  // One byte more than a library's 30.
  std::vector<std::uint8_t> file(31, 0);
  ASSERT_TRUE(WriteFileAtomic(File(), file).ok());
  ASSERT_TRUE(library.Load(File()).ok());
  auto added = library.Add(1, 1);
  ASSERT_FALSE(added.ok());
  EXPECT_EQ(added.error().Text(), "read " + File().string() +
                                      ": longer than the 30 bytes of a gun key library; it is "
                                      "left as it is");
  // The refused add did not cut or rewrite the file.
  EXPECT_EQ(OnDisk(), file);
}

}  // namespace
}  // namespace zelt
