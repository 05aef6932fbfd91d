#pragma once
// The rule that every key mode keeps one button with the left-click function. It looks at the
// captions the buttons show, not at their codes: a button counts as a left click when its
// caption is the language's left-click text.

#include <span>
#include <string>
#include <string_view>

#include "util/string_table.h"
#include "util/user_message.h"

namespace zelt {

inline constexpr std::string_view kLeftClickStringId = "Str210";
inline constexpr std::string_view kKeepLeftKeyStringId = "Str108";

// Whether the nine captions of one key mode still hold the left-click caption after button
// `button` (1..9) takes `new_caption`.
bool KeepsLeftClick(std::span<const std::string> captions, int button, std::string_view new_caption,
                    const StringTable& texts);
// The milder form the fire page's gun keys follow: true only when button `button` holds the one
// left-click caption there is and `new_caption` is none, so a key mode without any left click
// may stay so.
bool TakesLastLeftClick(std::span<const std::string> captions, int button,
                        std::string_view new_caption, const StringTable& texts);

// Str108, "Please keep a Left Key", in the language of `texts`.
UserMessage KeepLeftKeyMessage(const StringTable& texts);

}  // namespace zelt
