#pragma once
// What became of a configuration flow. The window shows some outcomes as messages and keeps
// silent about others; the command line reports every one that is not kDone.

namespace zelt {

enum class FlowOutcome {
  kDone,
  kNoDevice,          // no device handle: "Str020" shown by a button
  kSessionRefused,    // begin or identify failed, or identify did not answer 0xAA: silent
  kNotReady,          // ready flag clear or memory type unknown (the connect check shows "Str020")
  kCodesRefused,      // the mouse's vendor and product codes are not accepted: "Str107"
  kVerifyFailed,      // bytes written did not take, even after the repair passes: "Str109"
  kTransferFailed,    // a block transfer with the mouse failed part-way: silent in the window
  kNotRead,           // the last read failed, so there is nothing of the mouse's to write back
  kSessionNotClosed,  // all went through, but the mouse did not complete reload and end: silent
  kDriverFailed,      // the driver-only connect failed ("Str020"), or a driver request failed
  kCancelled,         // the user cancelled a file dialog
  kFileError,         // a file could not be read or written: the system's error shown
  kNotWritten,        // the file failed its checks and the user said not to write it
  kFileMissing,       // a driver-mode default file is not there: nothing changed, silently
  kLeftKeyKept,       // the gun key would replace the only left-click button: "Str108"
  kNotOffered,        // the action does not exist in this storage mode: nothing changed
  kDeviceInUse,       // another program kept the mouse too long: nothing was sent
};

// A short English description for logs and the command line.
const char* FlowOutcomeText(FlowOutcome outcome);

}  // namespace zelt
