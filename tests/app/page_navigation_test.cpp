// Page navigation: which page shows and which button is marked, as the page buttons, the
// engineer shortcut, the fire page and the flows move them.

#include "app/page_navigation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/app_rig.h"
#include "support/model_rig.h"

namespace zelt {
namespace {

struct NavigationRig {
  NavigationRig() : navigation([this] { return has_device; }, rig.state, [this] { ++closed; }) {
    subscription = navigation.Subscribe([this] { ++told; });
  }
  // The first configuration shown with the buttons in `key_mode`.
  void ShowConfiguration(int key_mode) {
    rig.state.editors.buttons.SetKeyMode(key_mode);
    navigation.ConfigurationShown();
  }
  const NavigationViewState& view() const { return navigation.view(); }
  int key_mode() const { return rig.state.editors.buttons.key_mode(); }
  bool unlocked() const { return rig.state.models->engineer.unlocked(); }

  test_support::ModelRig rig;
  bool has_device = true;
  int closed = 0;  // before-switch hooks run
  int told = 0;    // listeners told
  PageNavigation navigation;
  PageNavigation::Subscription subscription;
};

TEST(PageNavigation, APageButtonSwitchesOnlyWithAMouseAndOverAShownConfiguration) {
  struct Case {
    const char* name;
    bool device;
    bool shown;  // a configuration (key mode 1) was shown first
    PageMarker page;
    std::optional<std::string> refusal;  // its string id
    int shown_page;
    PageMarker selected;
    int key_mode;
    bool unlocked;
  };
  const Case cases[] = {
      {"no mouse, nothing shown", false, false, PageMarker::kGaming, "", 1, PageMarker::kOffice, 1,
       false},
      {"no mouse, shown", false, true, PageMarker::kGaming, "Str020", 1, PageMarker::kOffice, 1,
       false},
      {"no mouse, engineer", false, true, PageMarker::kEngineer, "Str020", 1, PageMarker::kOffice,
       1, false},
      // With a mouse but before a configuration, the marker moves under the overlays while the
      // main page stays with the office button marked.
      {"mouse, nothing shown",
       true,
       false,
       PageMarker::kLighting,
       {},
       1,
       PageMarker::kOffice,
       1,
       false},
      {"mouse, nothing shown, gaming",
       true,
       false,
       PageMarker::kGaming,
       {},
       1,
       PageMarker::kOffice,
       2,
       false},
      {"office", true, true, PageMarker::kOffice, {}, 1, PageMarker::kOffice, 1, false},
      {"gaming", true, true, PageMarker::kGaming, {}, 1, PageMarker::kGaming, 2, false},
      {"advanced", true, true, PageMarker::kAdvanced, {}, 2, PageMarker::kAdvanced, 1, false},
      {"lighting", true, true, PageMarker::kLighting, {}, 3, PageMarker::kLighting, 1, false},
      {"macros", true, true, PageMarker::kMacros, {}, 4, PageMarker::kMacros, 1, false},
      {"engineer", true, true, PageMarker::kEngineer, {}, 6, PageMarker::kEngineer, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavigationRig nav;
    if (c.shown) nav.ShowConfiguration(1);
    nav.has_device = c.device;
    const int told = nav.told;
    const NavigationResult result = nav.navigation.SwitchPage(c.page);
    if (c.refusal) {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error().kind, NavigationRefusal::kNoDevice);
      EXPECT_EQ(result.error().string_id, *c.refusal);
      EXPECT_EQ(nav.closed, 0);  // a refused switch closes nothing
      EXPECT_EQ(nav.told, told);
    } else {
      EXPECT_TRUE(result.ok());
      EXPECT_EQ(nav.closed, 1);
    }
    EXPECT_EQ(nav.view().shown_page, c.shown_page);
    EXPECT_EQ(nav.view().selected, c.selected);
    EXPECT_EQ(nav.key_mode(), c.key_mode);
    EXPECT_EQ(nav.unlocked(), c.unlocked);
  }
}

TEST(PageNavigation, AConfigurationIsShownOnceWithAMouseAndNoFailedReadOnItsKeyModesPage) {
  NavigationRig nav;
  EXPECT_EQ(nav.view(), (NavigationViewState{1, PageMarker::kOffice}));
  EXPECT_EQ(nav.navigation.marker(), PageMarker::kEngineer);  // as the window starts

  nav.has_device = false;
  nav.ShowConfiguration(2);
  EXPECT_FALSE(nav.navigation.configuration_shown());
  nav.has_device = true;
  nav.rig.state.read_failed = true;
  nav.navigation.ConfigurationShown();
  EXPECT_FALSE(nav.navigation.configuration_shown());
  EXPECT_EQ(nav.told, 0);

  nav.rig.state.read_failed = false;
  nav.navigation.ConfigurationShown();
  EXPECT_TRUE(nav.navigation.configuration_shown());
  EXPECT_EQ(nav.view(), (NavigationViewState{1, PageMarker::kGaming}));
  EXPECT_EQ(nav.told, 1);

  // Later flows do not move the marker back to the key mode's page.
  ASSERT_TRUE(nav.navigation.SwitchPage(PageMarker::kMacros).ok());
  nav.rig.state.editors.buttons.SetKeyMode(1);
  nav.navigation.ConfigurationShown();
  EXPECT_EQ(nav.view(), (NavigationViewState{4, PageMarker::kMacros}));
}

TEST(PageNavigation, TheMainPageTheFirePageAndTheEngineerShortcut) {
  NavigationRig nav;
  // Before a configuration: the main page, and the engineer shortcut does nothing.
  nav.navigation.OpenFirePage();
  EXPECT_EQ(nav.view().shown_page, 5);
  nav.navigation.ShowMainPage();
  EXPECT_EQ(nav.view(), (NavigationViewState{1, PageMarker::kOffice}));
  const NavigationResult early = nav.navigation.OpenEngineerPage();
  ASSERT_FALSE(early.ok());
  EXPECT_EQ(early.error().kind, NavigationRefusal::kNoConfigurationYet);
  EXPECT_EQ(early.error().string_id, "");
  EXPECT_FALSE(nav.unlocked());
  EXPECT_EQ(nav.closed, 0);

  nav.ShowConfiguration(1);
  ASSERT_TRUE(nav.navigation.OpenEngineerPage().ok());
  EXPECT_EQ(nav.view(), (NavigationViewState{6, PageMarker::kEngineer}));
  EXPECT_TRUE(nav.unlocked());

  // The fire page keeps the marker; showing the editors again returns to the marked page.
  nav.navigation.OpenFirePage();
  EXPECT_EQ(nav.view(), (NavigationViewState{5, PageMarker::kEngineer}));
  nav.navigation.EditorsShown();
  EXPECT_EQ(nav.view(), (NavigationViewState{6, PageMarker::kEngineer}));
  const int told = nav.told;
  nav.navigation.EditorsShown();
  EXPECT_EQ(nav.told, told);  // nothing changed, nothing told

  // The main page is the key mode's, marked.
  nav.rig.state.editors.buttons.SetKeyMode(2);
  nav.navigation.ShowMainPage();
  EXPECT_EQ(nav.view(), (NavigationViewState{1, PageMarker::kGaming}));
  EXPECT_EQ(nav.navigation.marker(), PageMarker::kGaming);
}

// The session's flows move its navigation themselves: the first read shows the configuration on
// its key mode's page, a flow that shows the editors leaves the fire page for the marked one
// (the fire page's own opening included), and the fire page's buttons and a read return to the
// main page.
TEST(PageNavigation, TheSessionsFlowsMoveIt) {
  test_support::AppRig app;
  PageNavigation& navigation = app.session->navigation();
  EXPECT_FALSE(navigation.configuration_shown());
  app.Start();
  EXPECT_FALSE(navigation.configuration_shown());
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);  // the start-up timer's connect
  ASSERT_TRUE(navigation.configuration_shown());
  EXPECT_EQ(navigation.view(), (NavigationViewState{1, PageMarker::kOffice}));

  ASSERT_TRUE(navigation.SwitchPage(PageMarker::kLighting).ok());
  navigation.OpenFirePage();
  app.session->fire_page_flows().Open();
  EXPECT_EQ(navigation.view(), (NavigationViewState{3, PageMarker::kLighting}));
  navigation.OpenFirePage();
  app.session->fire_page_flows().Cancel();
  EXPECT_EQ(navigation.view(), (NavigationViewState{1, PageMarker::kOffice}));

  ASSERT_TRUE(navigation.SwitchPage(PageMarker::kMacros).ok());
  app.flows.BtnReadClick();
  EXPECT_EQ(navigation.view(), (NavigationViewState{1, PageMarker::kOffice}));
  // The main page is the key mode's the mouse holds.
  ASSERT_TRUE(navigation.SwitchPage(PageMarker::kGaming).ok());
  app.flows.BtnApplyClick();
  ASSERT_TRUE(navigation.SwitchPage(PageMarker::kLighting).ok());
  app.flows.BtnReadClick();
  EXPECT_EQ(navigation.view(), (NavigationViewState{1, PageMarker::kGaming}));
}

}  // namespace
}  // namespace zelt
