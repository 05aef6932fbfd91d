#pragma once
// The udev rule that lets the user at the local seat open the mouse's hidraw nodes (installed as
// 70-zelt507k.rules), and the one command that installs it by hand.

#include <string>
#include <string_view>

namespace zelt {

inline constexpr std::string_view kUdevRuleFileName = "70-zelt507k.rules";

// The rule's lines without its comments: by USB ids, and by the HID device name on other buses.
inline constexpr std::string_view kUdevRuleLines[] = {
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="2e7a", ATTRS{idProduct}=="08a0", TAG+="uaccess")",
    R"(SUBSYSTEM=="hidraw", KERNELS=="????:2E7A:08A0.*", TAG+="uaccess")",
};

// A shell command that writes the rule to /etc/udev/rules.d and applies it to the nodes present.
std::string UdevRuleInstallCommand();

// What to tell a user who may not open the mouse's node.
std::string MissingUdevRuleHint();

}  // namespace zelt
