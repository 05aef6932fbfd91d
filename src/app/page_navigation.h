#pragma once
// Which page the window shows and which page button is marked as selected, and the rules of
// moving between them: no page changes without a mouse (said once a configuration was shown), the
// key-mode pages set the key mode they edit, reaching the engineer page unlocks it, and a shown
// configuration opens on its key mode's page. Kept apart from the widgets so the rules are tested
// without a window.

#include <functional>
#include <string>
#include <utility>

#include "keys/button_editor.h"
#include "util/observable.h"
#include "util/result.h"

namespace zelt {

struct AppState;

// The current-page marker: which page the page buttons show as selected.
enum class PageMarker { kOffice, kGaming, kAdvanced, kLighting, kMacros, kEngineer };

// The page a configuration opens on: the office page for key mode 1, the gaming page for 2.
PageMarker PageOfKeyMode(const ButtonEditor& buttons);
// The key mode a page edits (1 office, 2 gaming); 0 for the other pages.
int KeyModeOfPage(PageMarker page);
// The page (1..6) a marker's button shows: office and gaming share the main page.
int PageNumberOf(PageMarker page);

struct NavigationViewState {
  int shown_page = 1;                         // 1..6; 5 is the fire page, which has no button
  PageMarker selected = PageMarker::kOffice;  // the page button shown as selected
  bool operator==(const NavigationViewState&) const = default;
};

enum class NavigationRefusal {
  kNoDevice,            // no mouse: string id "Str020" once a configuration was shown, else none
  kNoConfigurationYet,  // the engineer page opens only over a shown configuration (no string id)
};
using NavigationResult = Result<void, Refusal<NavigationRefusal>>;

class PageNavigation : public Observable<NavigationViewState> {
 public:
  // `has_device`: whether a mouse is open now. `state`: the editors (the key mode a configuration
  // opens on), whether the last read failed, and the models a switch changes. `before_switch`
  // runs before a page is switched (the window closes its menus and dialogs there).
  PageNavigation(std::function<bool()> has_device, AppState& state,
                 std::function<void()> before_switch = {});
  // The window that shows the pages sets its hook once it is built.
  void SetBeforeSwitch(std::function<void()> before_switch) {
    before_switch_ = std::move(before_switch);
  }

  // A page button: the page is marked and, once a configuration was shown, shown; the office and
  // gaming pages set their key mode and the engineer page unlocks.
  NavigationResult SwitchPage(PageMarker page);
  // The engineer shortcut: the engineer page, once a configuration was shown.
  NavigationResult OpenEngineerPage();
  // The fire page (opened from the function menu) is shown; the marker stays.
  void OpenFirePage();
  // A flow left the mouse's configuration in the editors: the first time (with a mouse and no
  // failed read), its key mode's page is marked and shown.
  void ConfigurationShown();
  // A flow asks for the main page: the key mode's page once a configuration was shown, else
  // page 1.
  void ShowMainPage();
  // The editors were shown again (or the language switched): the page returns to the marked one,
  // leaving the fire page.
  void EditorsShown();

  bool configuration_shown() const { return configuration_shown_; }
  PageMarker marker() const { return marker_; }

 private:
  NavigationViewState MakeView() const override;
  void ShowMarkedPage();
  PageMarker PageOfTheKeyMode() const;

  std::function<bool()> has_device_;
  AppState& state_;
  std::function<void()> before_switch_;
  bool configuration_shown_ = false;
  PageMarker marker_ = PageMarker::kEngineer;
  int shown_page_ = 1;
};

}  // namespace zelt
