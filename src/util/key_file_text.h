#pragma once
// Group-and-key text files as desktops keep them ("[Group]" headers and "Key=Value" lines, as in
// KDE's kdeglobals): one value looked up, or one value set while every other line stays exactly
// as it was. Group and key names are matched exactly; white space around a key name is ignored.

#include <optional>
#include <string>
#include <string_view>

namespace zelt {

// The value of the first `key` in the first `group`, or nothing.
std::optional<std::string> FindKeyFileValue(std::string_view text, std::string_view group,
                                            std::string_view key);

bool HasKeyFileGroup(std::string_view text, std::string_view group);

// The text with `key` in `group` set to `value`: the first such line replaced, else the line
// added at the end of the group, else the group added at the end of the text.
std::string SetKeyFileValue(std::string_view text, std::string_view group, std::string_view key,
                            std::string_view value);

}  // namespace zelt
