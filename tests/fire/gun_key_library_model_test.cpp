/*
 * Tests GunListModel over a GunKeyLibrary whose file lives in a temporary folder. The fixture
 * writes that file directly, as another program would, then loads it into the library and tells
 * the model through LibraryChanged. A subscription counts every change notice, so each test can
 * check how many notices a step sent. The cases cover which row is selected after adds and
 * deletes, an add refused because the file filled up meanwhile, and a delete refused because its
 * gun key already left the file.
 */
#include "fire/gun_key_library_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

using test_support::TempDir;
using ::testing::ElementsAre;

struct GunListModelFixture : ::testing::Test {
  GunListModelFixture() {
    // Each notice the model sends adds one to changes; the Subscription is kept in the member
    // counted so it stays alive with the fixture.
    counted = model.Subscribe([this] { ++changes; });
  }

  std::filesystem::path File() const { return folder.path() / kGunKeyLibraryFileName; }
  // Another program writes the library file.
  void WriteFile(std::string_view hex) {
    std::vector<std::uint8_t> bytes = *ParseHexBytes(hex);
    // Pads the written bytes with zeros to kGunKeyLibrarySize, so a short text like "0C0101" still
    // makes a full-size file whose later entries are zero bytes.
    bytes.resize(kGunKeyLibrarySize, 0);
    ASSERT_TRUE(WriteFileAtomic(File(), bytes).ok());
  }
  void Load() {
    ASSERT_TRUE(library.Load(File()).ok());
    // LibraryChanged follows Load so the model builds its view from what the library just read.
    model.LibraryChanged();
  }

  TempDir folder;
  GunKeyLibrary library;
  // Members are built in declaration order, so library already exists when model is built from it.
  GunListModel model{library};
  int changes = 0;
  GunListModel::Subscription counted;
};

TEST_F(GunListModelFixture, AddSelectsTheNewRowAndDeleteTheRowBeforeTheDeletedOne) {
  // Entries one and three are set and entry two is zero: a gap left by another program.
  WriteFile("0C0101 000000 0C0305");
  Load();
  EXPECT_THAT(model.view().list.items, ElementsAre("Fire Macro1", "Fire Macro3"));
  EXPECT_FALSE(model.view().list.selected.has_value());

  changes = 0;
  ASSERT_TRUE(model.Add(2, 4).ok());
  // The new code went into the gap another program left: its row is selected, not the last.
  EXPECT_THAT(model.view().list.items, ElementsAre("Fire Macro1", "Fire Macro2", "Fire Macro3"));
  EXPECT_EQ(model.view().list.selected, 1);
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(model.Add(5, 5).ok());
  EXPECT_EQ(model.view().list.selected, 3);  // no gap: the last row
  // The first 18 hex digits are the first three entries; the added 0C0204 sits between 0C0101 and
  // 0C0305.
  EXPECT_EQ(FormatUpperHexBytes(*ReadFileBytes(File(), 64)).substr(0, 18), "0C01010C02040C0305");

  ASSERT_TRUE(model.Delete(3).ok());
  ASSERT_TRUE(model.Delete(1).ok());
  EXPECT_THAT(model.view().list.items, ElementsAre("Fire Macro1", "Fire Macro2"));
  // Row 1 was deleted, so the row before it, row 0, is selected.
  EXPECT_EQ(model.view().list.selected, 0);
  ASSERT_TRUE(model.Delete(0).ok());
  EXPECT_EQ(model.view().list.selected, 0);  // the first deleted: the new first row
  ASSERT_TRUE(model.Delete(0).ok());
  EXPECT_TRUE(model.view().list.items.empty());
  EXPECT_FALSE(model.view().list.selected.has_value());

  // A row past the list deletes nothing and tells nobody.
  changes = 0;
  EXPECT_TRUE(model.Delete(0).ok());
  model.Select(3);
  EXPECT_EQ(changes, 0);
}

TEST_F(GunListModelFixture, ARefusedAddShowsTheListAsTheFileHoldsItAndSaysWhy) {
  WriteFile("0C0101");
  Load();
  model.Select(0);
  // Another program fills the library meanwhile.
  WriteFile("0C0101 0C0202 0C0303 0C0404 0C0505 0C0606 0C0707 0C0808 0C0909 0C0A0A");
  changes = 0;
  // Add finds the file full only when it reads the file again; the model then shows the file's ten
  // rows while keeping row 0 selected.
  const Status refused = model.Add(1, 1);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().reason, "the library holds 10 gun keys");
  EXPECT_EQ(model.view().list.items.size(), 10u);
  EXPECT_EQ(model.view().list.selected, 0);
  // A full library disables Add.
  EXPECT_FALSE(model.view().add.enabled);
  // Exactly one notice covers both the refresh and the refusal.
  EXPECT_EQ(changes, 1);

  ASSERT_TRUE(model.Delete(9).ok());
  EXPECT_TRUE(model.view().add.enabled);
  // Deleting the last row selects the row before it.
  EXPECT_EQ(model.view().list.selected, 8);
}

TEST_F(GunListModelFixture, ADeleteOfAGunKeyAnotherProgramDeletedIsRefused) {
  WriteFile("0C0101 0C0202");
  Load();
  // The file now holds only the first gun key, while the model still shows two rows.
  WriteFile("0C0101");
  const Status refused = model.Delete(1);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().reason, "Fire Macro2 was deleted by another program");
  EXPECT_THAT(model.view().list.items, ElementsAre("Fire Macro1"));
}

}  // namespace
}  // namespace zelt
