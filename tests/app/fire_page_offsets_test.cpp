// The fire page and the engineer page show the same Y offset table.

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/editor_models.h"
#include "app/language.h"
#include "app/settings.h"
#include "support/built_in_language.h"
#include "support/run_program.h"

namespace zelt {
namespace {

// The engineer page's Y offset field shows what the fire page stored, not the text it had ("0"):
// an apply writes the engineer editor's offsets back into the table.
TEST(FirePageOffsets, TheEngineerFieldShowsTheOffsetTheFirePageStored) {
  test_support::TempDir dir;
  const Language& language = test_support::BuiltInLanguage(1);
  AppState state(Settings{}, language, dir.path());
  state.fire_page.SelectGun(7);  // records 8, 9 and 10: Macro9 is row 2
  state.fire_page.EditField(2, FireField::kY, "100");
  state.fire_page.EditField(2, FireField::kYOffset, "50");
  const std::string stored = state.fire_page.FieldText(2, FireField::kYOffset);
  ASSERT_NE(stored, "0");
  EXPECT_EQ(state.models->engineer.view().y_offset[8].text, stored);
}

}  // namespace
}  // namespace zelt
