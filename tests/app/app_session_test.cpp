// The session builds and owns, once each, what the window and zeltctl both use.

#include "app/app_session.h"

#include <gtest/gtest.h>

#include "support/app_rig.h"

namespace zelt {
namespace {

using test_support::AppRig;

TEST(AppSession, OwnsOneOfEachThingBothFacesUse) {
  AppRig rig;
  AppSession& session = *rig.session;

  // The languages and skins are read once: every call gives the same object, whatever the
  // current language.
  for (int number = 1; number <= kBuiltInLanguageCount; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(&session.language(number), &session.language(number));
    EXPECT_EQ(session.language(number).Number(), number);
    EXPECT_FALSE(session.language(number).Text("Str210").empty());
    EXPECT_EQ(&session.skin(number), &session.skin(number));
    EXPECT_EQ(session.skin(number).Number(), number);
  }
  EXPECT_EQ(session.language(4).Number(), 0);  // names no language: holds nothing
  ASSERT_TRUE(session.SetLanguage(2).ok());
  EXPECT_EQ(&session.language(1), &session.language(1));

  // The macro library is read when a face first asks, and only then: making the session read
  // nothing (zeltctl's traces depend on it), a second load reads nothing again.
  const std::filesystem::path library = rig.state.macro_library.file_path();
  EXPECT_FALSE(std::filesystem::exists(library));
  ASSERT_TRUE(session.PrepareMacroFolder().ok());
  ASSERT_TRUE(session.LoadMacroLibrary().ok());
  ASSERT_TRUE(std::filesystem::exists(library));  // a missing one is made on the first load
  std::filesystem::remove(library);
  EXPECT_TRUE(session.LoadMacroLibrary().ok());
  EXPECT_EQ(&session.LoadMacroLibrary(), &session.LoadMacroLibrary());
  EXPECT_FALSE(std::filesystem::exists(library));

  // One key test and one recorder of each kind.
  EXPECT_EQ(&session.key_test(), &session.key_test());
  EXPECT_EQ(&session.macro_recording(), &session.macro_recording());
  EXPECT_EQ(&session.fire_recording(), &session.fire_recording());

  // The pages get these very objects, and the texts of whatever language is current.
  const PageModels pages = session.page_models();
  EXPECT_EQ(&pages.editors, rig.state.models.get());
  EXPECT_EQ(&pages.macro_library, &rig.state.macro_library);
  EXPECT_EQ(&pages.flows, &session.flows());
  EXPECT_EQ(&pages.fire_page_flows, &session.fire_page_flows());
  EXPECT_EQ(&pages.macro_recording, &session.macro_recording());
  EXPECT_EQ(&pages.fire_recording, &session.fire_recording());
  EXPECT_EQ(&pages.key_test, &session.key_test());
  ASSERT_TRUE(session.SetLanguage(3).ok());
  EXPECT_EQ(pages.texts.Text("Str210"), session.language(3).Text("Str210"));
}

// The capture kind decides whether the recorders hear the whole desktop: none (a test, a window
// without an X server) leaves them to what the face feeds them.
TEST(AppSession, TheRecordersGetTheCaptureTheOptionsName) {
  for (const InputCaptureKind kind : {InputCaptureKind::kNone, InputCaptureKind::kX11}) {
    SCOPED_TRACE(static_cast<int>(kind));
    test_support::TempDir folder;
    test_support::RecordingUi ui;
    SessionOptions options;
    options.use_virtual = true;
    options.virtual_time = true;
    options.settings = Settings{};
    options.macro_folder = folder.path();
    options.input_capture = kind;
    auto session = test_support::MakeSession(options, ui);
    session->state().fire_editor.SelectRecord(0);
    FireRecording& recording = session->fire_recording();
    const RecordingStart start = recording.Start();
    ASSERT_TRUE(start.started);
    EXPECT_EQ(start.capture_offered, kind == InputCaptureKind::kX11);
    recording.Stop();
  }
}

TEST(AppSession, ALibraryThatCannotBeReadGivesTheSameErrorOnEveryLoad) {
  AppRig rig;
  const std::filesystem::path library = rig.state.macro_library.file_path();
  std::filesystem::create_directories(library);  // a folder where the file should be
  const Status& first = rig.session->LoadMacroLibrary();
  ASSERT_FALSE(first.ok());
  const std::string text = first.error().Text();
  std::filesystem::remove(library);
  const Status& again = rig.session->LoadMacroLibrary();
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error().Text(), text);
}

TEST(AppSession, TheCurrentLanguageIsChosenByNumberAndTheCaptionsFollowIt) {
  AppRig rig;
  AppSession& session = *rig.session;
  const std::string left_click = "010100";
  EXPECT_EQ(session.language_number(), 1);
  const std::string first = rig.state.CaptionOf(left_click);
  EXPECT_EQ(first, session.language(1).Text("Str210"));

  ASSERT_TRUE(session.SetLanguage(3).ok());
  EXPECT_EQ(session.language_number(), 3);
  EXPECT_EQ(session.language().Text("Str210"), session.language(3).Text("Str210"));
  EXPECT_EQ(rig.state.CaptionOf(left_click), session.language(3).Text("Str210"));
  EXPECT_NE(rig.state.CaptionOf(left_click), first);

  for (int wrong : {0, 4, -1}) {
    const Status refused = session.SetLanguage(wrong);
    ASSERT_FALSE(refused.ok()) << wrong;
    EXPECT_EQ(refused.error().Text(),
              "language " + std::to_string(wrong) + ": there are languages 1 to 3");
    EXPECT_EQ(session.language_number(), 3);  // the language stays
  }
}

// The function menu's macro list names the macros of the library the macro page edits: a macro
// made, renamed or deleted there is in the menu at once, with no other change to make the models
// publish again.
TEST(AppSession, TheMenusMacroListFollowsTheLibraryTheMacroPageEdits) {
  AppRig rig;
  ASSERT_TRUE(rig.session->LoadMacroLibrary().ok());
  MacroEditor& editor = rig.state.macro_editor;
  const auto macro_list = [&rig] {
    return FindControl(rig.state.models->menu.view(), "LB_Name")->items;
  };
  const auto name = [&editor](std::string_view typed) {
    ASSERT_NE(editor.name_dialog(), nullptr);
    editor.name_dialog()->SetText(typed);
    EXPECT_TRUE(editor.NameDialogOk().ok());
  };
  EXPECT_TRUE(macro_list().empty());

  editor.Btn_NewClick();
  name("Reload");
  EXPECT_EQ(macro_list(), std::vector<std::string>{"Reload"});
  editor.Btn_NewNameClick();
  name("Grenade");
  EXPECT_EQ(macro_list(), std::vector<std::string>{"Grenade"});
  EXPECT_TRUE(editor.Btn_DelPCMacroClick().ok());
  EXPECT_TRUE(macro_list().empty());
}

}  // namespace
}  // namespace zelt
