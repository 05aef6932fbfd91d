#pragma once
// A configuration command's run: the window's session, state and flows over zeltctl's link, with
// the messages already reported.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_session.h"
#include "cli/cli.h"
#include "util/file_io.h"

namespace zelt::cli {

// The window's session, state and flows over zeltctl's link, with what was already reported.
class ConfigRun {
 public:
  // Null with `code` set when the session cannot be made or the macro folder cannot be used.
  static std::unique_ptr<ConfigRun> Create(Context& context, int& code) {
    AppSession* session = SessionWithMacroFolder(context, code);
    if (!session) return nullptr;
    // The driver-only connect matches the driver macro list to the macro library, which the
    // window reads at its start. One that cannot be read leaves the list as the driver holds it.
    if (session->state().driver_only()) {
      if (const Status& read = session->LoadMacroLibrary(); !read) {
        std::fprintf(stderr, "zeltctl: warning: the macro library was passed over: %s\n",
                     read.error().Text().c_str());
      }
    }
    return std::unique_ptr<ConfigRun>(new ConfigRun(*session, context.ui));
  }

  // Starts as the window does and opens the mouse, as its arrival would, holding it until the
  // command ends. Without a mouse the no-device state is entered and false returned; false too,
  // with the reason printed, when another program keeps the mouse.
  bool Open() {
    // The whole command is one turn with the mouse: its read and its write are never split by
    // another program's.
    if (Status held = session.HoldDevice(); !held) {
      Fail(kExitDevice, held.error().Text());
      return false;
    }
    Status opened = session.Start();
    // A mouse this user may not open was explained in place of the no-device message.
    if (!opened && opened.error().kind != ErrorKind::kAccessDenied) {
      Fail(kExitDevice, opened.error().Text());
    }
    return opened.ok();
  }

  // Opens the mouse and runs the connect check. Exit code 0 when the configuration was read.
  int Connect(bool full_read) {
    if (!Open()) return kExitDevice;
    return Report(session.flows().ReadDevInfo(full_read));
  }

  // The exit code of an outcome, printing it unless the flow already showed a message for it.
  int Report(FlowOutcome outcome) {
    const std::size_t shown = ui.messages().size();
    const bool message_shown = shown > messages_seen_;
    messages_seen_ = shown;
    switch (outcome) {
      case FlowOutcome::kDone:
        return kExitOk;
      case FlowOutcome::kFileError:
      case FlowOutcome::kFileMissing:
      case FlowOutcome::kNotWritten:
        return message_shown ? kExitFile : Fail(kExitFile, FlowOutcomeText(outcome));
      case FlowOutcome::kCancelled:
        return Fail(kExitUsage, FlowOutcomeText(outcome));
      default: {
        const auto& failure = session.flows().failure();
        // A shown message says what happened; a failure with it (the first byte that did not
        // take) is still named.
        if (message_shown && !failure) return kExitDevice;
        return Fail(kExitDevice, std::string(FlowOutcomeText(outcome)) +
                                     (failure ? " (" + failure->Text() + ")" : ""));
      }
    }
  }

  AppState& state() { return session.state(); }
  ConfigFlows& flows() { return session.flows(); }

  AppSession& session;
  ConsoleUi& ui;

 private:
  ConfigRun(AppSession& session_in, ConsoleUi& ui_in) : session(session_in), ui(ui_in) {}

  std::size_t messages_seen_ = 0;
};

}  // namespace zelt::cli
