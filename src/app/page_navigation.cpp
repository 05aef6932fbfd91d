/*
 * Implements the page rules over three fields: marker_ is the selected page button, shown_page_
 * the page on screen, and configuration_shown_ gates both, since until it is set ShowMarkedPage
 * keeps page 1 and MakeView reports the office button whatever the marker holds. Each action makes
 * its changes inside the Observable base's Change, and MakeView builds the view from these fields.
 * The key mode is written to state_.models->buttons when a key-mode page is chosen, and read back
 * from state_.editors.buttons when a configuration is shown.
 */
#include "app/page_navigation.h"

#include <utility>

#include "app/app_state.h"
#include "app/editor_models.h"

namespace zelt {

// Only key mode 2 gives the gaming page; 1, 0 or any other value gives the office page.
PageMarker PageOfKeyMode(const ButtonEditor& buttons) {
  return buttons.key_mode() == 2 ? PageMarker::kGaming : PageMarker::kOffice;
}

// The 0 for the other pages tells SwitchPage to leave the key mode as it is.
int KeyModeOfPage(PageMarker page) {
  switch (page) {
    case PageMarker::kOffice:
      return 1;
    case PageMarker::kGaming:
      return 2;
    default:
      return 0;
  }
}

// Page 5 is the fire page, which no marker names; the trailing return covers a value outside the
// enumeration.
int PageNumberOf(PageMarker page) {
  switch (page) {
    case PageMarker::kOffice:
    case PageMarker::kGaming:
      return 1;
    case PageMarker::kAdvanced:
      return 2;
    case PageMarker::kLighting:
      return 3;
    case PageMarker::kMacros:
      return 4;
    case PageMarker::kEngineer:
      return 6;
  }
  return 1;
}

// Publishes the starting view at once: page 1 with the office button, as no configuration has been
// shown.
PageNavigation::PageNavigation(std::function<bool()> has_device, AppState& state,
                               std::function<void()> before_switch)
    : has_device_(std::move(has_device)), state_(state), before_switch_(std::move(before_switch)) {
  Republish();
}

NavigationResult PageNavigation::SwitchPage(PageMarker page) {
  // The refusal carries Str020 only after a configuration was shown; before that its string id is
  // empty, so there is nothing to show the user.
  if (!has_device_()) {
    return Refusal<NavigationRefusal>{NavigationRefusal::kNoDevice,
                                      configuration_shown_ ? "Str020" : "", "no mouse"};
  }
  // Runs only after the device check, so a refused switch leaves the window's menus and dialogs as
  // they are.
  if (before_switch_) before_switch_();
  Change([&] {
    marker_ = page;
    // For example, kGaming sets key mode 2, while kAdvanced gives 0 and the key mode stays.
    if (const int key_mode = KeyModeOfPage(page); key_mode != 0) {
      state_.models->buttons.SetKeyMode(key_mode);
    }
    // The page has no button: whoever reaches it is the factory's engineer.
    if (page == PageMarker::kEngineer) state_.models->engineer.Img_Logo4DblClick();
    // Before a configuration is shown the marker still changes, but the page stays 1 and the view
    // keeps the office button.
    ShowMarkedPage();
  });
  return {};
}

NavigationResult PageNavigation::OpenEngineerPage() {
  // Checked before SwitchPage's device check, so with no configuration this refusal comes even
  // without a mouse.
  if (!configuration_shown_) {
    return Refusal<NavigationRefusal>{NavigationRefusal::kNoConfigurationYet, "",
                                      "no configuration shown yet"};
  }
  return SwitchPage(PageMarker::kEngineer);
}

void PageNavigation::OpenFirePage() {
  // The marker is left alone, so a later EditorsShown or ShowMainPage goes back to the marked
  // page.
  Change([&] { shown_page_ = 5; });
}

void PageNavigation::ConfigurationShown() {
  // Runs once: later reads do not move the user off the page they chose, and a failed read or no
  // mouse leaves the flag unset so a later call can still act.
  if (configuration_shown_ || !has_device_() || state_.read_failed) return;
  Change([&] {
    configuration_shown_ = true;
    marker_ = PageOfTheKeyMode();
    ShowMarkedPage();
  });
}

void PageNavigation::ShowMainPage() {
  Change([&] {
    if (configuration_shown_) {
      marker_ = PageOfTheKeyMode();
      ShowMarkedPage();
    } else {
      // The marker is not touched here; it only counts once a configuration is shown.
      shown_page_ = 1;
    }
  });
}

void PageNavigation::EditorsShown() {
  Change([&] { ShowMarkedPage(); });
}

NavigationViewState PageNavigation::MakeView() const {
  // Before a configuration is shown the main page is, with the office button marked.
  return {shown_page_, configuration_shown_ ? marker_ : PageMarker::kOffice};
}

void PageNavigation::ShowMarkedPage() {
  // For example, marker kMacros shows page 4 once a configuration is shown, and page 1 before.
  shown_page_ = configuration_shown_ ? PageNumberOf(marker_) : 1;
}

PageMarker PageNavigation::PageOfTheKeyMode() const {
  return PageOfKeyMode(state_.editors.buttons);
}

}  // namespace zelt
