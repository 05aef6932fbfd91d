/*
 * Maps each FlowOutcome to the short English text that logs and the command line report in place
 * of the window's messages.
 */
#include "app/flow_outcome.h"

namespace zelt {

const char* FlowOutcomeText(FlowOutcome outcome) {
  // Every enumerator of FlowOutcome returns inside the switch, and there is no default case, so an
  // enumerator added later without a case here falls through to the empty text below.
  switch (outcome) {
    case FlowOutcome::kDone:
      return "done";
    case FlowOutcome::kNoDevice:
      return "no mouse connected";
    case FlowOutcome::kSessionRefused:
      return "session refused: the mouse did not open a command session";
    case FlowOutcome::kNotReady:
      return "mouse not ready";
    case FlowOutcome::kCodesRefused:
      return "the mouse's vendor and product codes are not accepted";
    case FlowOutcome::kVerifyFailed:
      return "what was written did not take";
    case FlowOutcome::kTransferFailed:
      return "a transfer with the mouse failed";
    case FlowOutcome::kSessionNotClosed:
      return "the mouse did not complete the end of the session";
    case FlowOutcome::kNotRead:
      return "the configuration could not be read from the mouse, so nothing was written";
    case FlowOutcome::kDriverFailed:
      return "a request to the filter driver failed";
    case FlowOutcome::kCancelled:
      return "cancelled";
    case FlowOutcome::kFileError:
      return "file error";
    case FlowOutcome::kNotWritten:
      return "the file did not pass its checks; nothing was written";
    case FlowOutcome::kFileMissing:
      return "the driver-mode file is not in the macro folder; nothing was changed";
    case FlowOutcome::kLeftKeyKept:
      return "the button is the only left-click button and keeps its function";
    case FlowOutcome::kNotOffered:
      return "not offered in this storage mode; nothing was changed";
    case FlowOutcome::kDeviceInUse:
      return "another program is using the mouse; nothing was sent";
  }
  // Reached only for a value outside the enumeration, and it gives an empty description.
  return "";
}

}  // namespace zelt
