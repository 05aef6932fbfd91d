#pragma once
// What the configuration flows need from the screen, one interface per role. The flows never
// draw: the window implements these with widgets, the command line with console text, tests with
// a recorder. A face implements FlowUi, which gathers the roles; a flow or a helper that needs
// only one role takes only that one.

#include <filesystem>
#include <optional>
#include <string_view>

#include "device/transfer_progress.h"

namespace zelt {

// The progress window: shown before each chunk of a transfer (TransferProgress) and hidden by
// the flow that started it.
class ProgressUi : public TransferProgress {
 public:
  virtual void HideProgress() {}
};

// The user's messages. Each is modal and has one OK button.
class MessageUi {
 public:
  virtual ~MessageUi() = default;
  // The text of a language string ("Str109") in the program's own message dialog.
  virtual void ShowMessage(std::string_view /*string_id*/) {}
  // The same text in a plain system message box with an empty title.
  virtual void ShowMessageBox(std::string_view string_id) { ShowMessage(string_id); }
  // The no-device notice: Str100, two line breaks, Str101, in the program's message dialog.
  virtual void ShowNoDeviceMessage() {}
  // In place of the no-device notice when the mouse is there but this user may not open it:
  // `explanation` says what is missing and how to set it up.
  virtual void ShowNoAccessMessage(std::string_view /*explanation*/) { ShowNoDeviceMessage(); }
  // A file could not be created, opened, read or written; `text` names it and the system error.
  virtual void ShowFileError(std::string_view /*text*/) {}
  // Another program kept the mouse (or the virtual mouse's state file) for longer than a flow
  // waits; `explanation` names it and says to try again.
  virtual void ShowDeviceInUse(std::string_view /*explanation*/) {}
};

// The pages: the overlays that cover them, the menus over them, the editors' views on them. Which
// page shows is the session's page navigation, which the flows move themselves.
class PageUi {
 public:
  virtual ~PageUi() = default;
  // The transparent labels that cover every editor page so it takes no input.
  virtual void ShowOverlays() {}
  virtual void HideOverlays() {}
  // Closes any open function menu and submenu.
  virtual void CloseMenus() {}
  // Closes the main window (after a confirm).
  virtual void CloseMainWindow() {}
};

// The two timers that drive the presence watch: the start-up timer (20 ms, runs from window
// creation until the first flow ends) and the presence timer (3 s, runs between flows).
enum class PresenceTimer { kStartup, kPresence };
inline constexpr unsigned kStartupTimerMs = 20;
inline constexpr unsigned kPresenceTimerMs = 3000;

class TimerUi {
 public:
  virtual ~TimerUi() = default;
  virtual void SetTimerRunning(PresenceTimer /*timer*/, bool /*running*/) {}
};

// The profile file dialogs: the file to write or to read; nothing when the user cancels. Every
// face must answer them, so they have no default.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual std::optional<std::filesystem::path> ChooseProfileToSave() = 0;
  virtual std::optional<std::filesystem::path> ChooseProfileToLoad() = 0;
};

// A yes/no question before a flow does something the user may not want (a profile that failed
// its checks). Every face must answer it, so it has no default.
class QuestionUi {
 public:
  virtual ~QuestionUi() = default;
  // `question` says what is wrong and asks whether to go on; true for yes.
  virtual bool AskYesNo(std::string_view question) = 0;
};

class FlowUi : public ProgressUi,
               public MessageUi,
               public PageUi,
               public TimerUi,
               public FileDialogs,
               public QuestionUi {};

}  // namespace zelt
