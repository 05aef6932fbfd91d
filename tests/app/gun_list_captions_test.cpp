// Button captions and the function menu's fire-macro list name gun keys by their place in the gun
// key library: an edit of the engineer page's gun list reaches them at once, with no other change
// to make the models publish again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/app_session.h"
#include "support/app_rig.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

using test_support::MakeSession;
using test_support::RecordingUi;
using test_support::TempDir;
using ::testing::ElementsAre;

// The library file `hex` in the macro folder, as another program writes it.
void WriteLibrary(const TempDir& folder, std::string_view hex) {
  std::vector<std::uint8_t> bytes = *ParseHexBytes(hex);
  bytes.resize(kGunKeyLibrarySize, 0);
  ASSERT_TRUE(WriteFileAtomic(folder.path() / kGunKeyLibraryFileName, bytes).ok());
}

struct GunListSession {
  // A session whose macro folder holds the library `hex` at start: captions then name gun keys
  // by their place in it.
  explicit GunListSession(std::string_view hex) {
    WriteLibrary(folder, hex);
    SessionOptions options;
    options.use_virtual = true;
    options.virtual_time = true;
    options.settings = Settings{};
    options.macro_folder = folder.path();
    session = MakeSession(options, ui);
  }
  EditorModels& models() { return *session->state().models; }
  // The caption of button 4 of the key mode shown, which holds `code`.
  std::string CaptionOfButtonWith(std::string_view code) {
    ButtonModel& buttons = models().buttons;
    const int mode = session->state().editors.buttons.key_mode();
    if (session->state().editors.buttons.code(mode, 4) != code) buttons.SetCode(mode, 4, code);
    return buttons.view().key[3].text;
  }
  std::vector<std::string> FireMacroList() {
    return FindControl(models().menu.view(), "LB_TLFireMacro")->items;
  }

  TempDir folder;
  RecordingUi ui;
  std::unique_ptr<AppSession> session;
};

TEST(GunListCaptions, AGunListEditReachesTheButtonCaptionsAndTheMenuAtOnce) {
  const struct {
    const char* edit;
    const char* code;           // button 4's code
    const char* caption_after;  // its caption after the edit
    std::function<void(GunListSession&)> act;
    std::vector<std::string> list_after;  // the function menu's fire-macro list
  } cases[] = {
      {"a delete moves the later gun keys forward",
       "0C0305",
       "Fire Macro1",
       [](GunListSession& s) {
         s.session->gun_list().Select(0);
         ASSERT_TRUE(s.session->gun_list().Delete(0).ok());
       },
       {"Fire Macro1"}},
      {"an add names a code no entry held",
       "0C0101",
       "Fire Macro3",
       [](GunListSession& s) { ASSERT_TRUE(s.session->gun_list().Add(1, 1).ok()); },
       {"Fire Macro1", "Fire Macro2", "Fire Macro3"}},
      // Another program deleted the first gun key; this add fills the place it left at the end,
      // so the list reads as before while the codes moved.
      {"an add after another program's delete",
       "0C0305",
       "Fire Macro1",
       [](GunListSession& s) {
         s.session->gun_list().Select(1);
         WriteLibrary(s.folder, "0C0305");
         ASSERT_TRUE(s.session->gun_list().Add(2, 4).ok());
         ASSERT_THAT(s.session->gun_list().view().list.items,
                     ElementsAre("Fire Macro1", "Fire Macro2"));
       },
       {"Fire Macro1", "Fire Macro2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    GunListSession s("0C0204 0C0305");
    const std::string caption_before = s.CaptionOfButtonWith(c.code);
    ASSERT_NE(caption_before, c.caption_after);
    c.act(s);
    EXPECT_EQ(s.models().buttons.view().key[3].text, c.caption_after);
    EXPECT_EQ(s.FireMacroList(), c.list_after);
  }
}

}  // namespace
}  // namespace zelt
