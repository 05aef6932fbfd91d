#pragma once
// A message an editor rule shows the user instead of making a change: a language string's id
// with its text in the current language, or a fixed text without an id.

#include <string>

namespace zelt {

struct UserMessage {
  std::string string_id;  // "Str108"; empty for a fixed text
  std::string text;       // what the message dialog shows

  bool operator==(const UserMessage&) const = default;
};

}  // namespace zelt
