/*
 * Builds the command that installs the udev rule by hand and the hint quoting it.
 */
#include "device/linux/udev_rule.h"

namespace zelt {

// printf prints each single-quoted rule line on its own line. tee writes under sudo, which a plain
// redirect could not, and && stops at the first failure.
std::string UdevRuleInstallCommand() {
  std::string command = "printf '%s\\n'";
  for (std::string_view line : kUdevRuleLines) {
    command += " '";
    command += line;
    command += "'";
  }
  command += " | sudo tee /etc/udev/rules.d/";
  command += kUdevRuleFileName;
  command +=
      " > /dev/null && sudo udevadm control --reload && sudo udevadm trigger "
      "--subsystem-match=hidraw";
  return command;
}

std::string MissingUdevRuleHint() {
  return "the mouse is there, but you may not open it: the udev rule that gives the user at this "
         "seat access to it is not installed. Install it with this command, then try again:\n  " +
         UdevRuleInstallCommand();
}

}  // namespace zelt
