#pragma once
// The rules of the macro page's value fields and of the edit dialogs' input fields: which keys a
// field accepts and what a typed text becomes. Each rule is applied on every change, so a field
// never shows a value outside its range.

#include <string>
#include <string_view>

namespace zelt {

struct MacroFieldRule {
  int min = 0;
  int max = 0;
  bool allow_minus = false;           // "-" is accepted (first character only); a lone "-" is kept
  std::string_view empty_text = "0";  // what an empty field becomes
};

// Edt_Delay, Edt_InsertDelay and the delay dialog: 0 to 2040 ms.
inline constexpr MacroFieldRule kDelayFieldRule{0, 2040, false, "0"};
// Edt_Circle_Times: 1 to 255; empty or 0 becomes 1.
inline constexpr MacroFieldRule kRepeatCountFieldRule{1, 255, false, "1"};
// edt_XAxisValue, edt_YAxisValue and the value dialog for moves: -128 to 127.
inline constexpr MacroFieldRule kAxisFieldRule{-128, 127, true, "0"};
// The value dialog for a repeat start (fire macros): 0 to 255.
inline constexpr MacroFieldRule kRepeatStartFieldRule{0, 255, false, "0"};

// The text the field shows after `typed` was entered: characters the field does not accept are
// dropped, an empty text becomes the rule's empty text, a number is written in plain decimal and
// held to the range.
std::string HoldFieldText(const MacroFieldRule& rule, std::string_view typed);

// Whether the field takes `typed` as it is: a number of only the characters it accepts, within
// its range. What the field would correct while it is typed (a dropped character, an empty text,
// a lone "-", a value brought to a limit, a count's 0) is not taken.
bool FieldTakes(const MacroFieldRule& rule, std::string_view typed);
// The range for messages: "0..2040", "-128..127".
std::string FieldRangeText(const MacroFieldRule& rule);

// The number a held text stands for ("-" counts 0).
int FieldValue(std::string_view held_text);

}  // namespace zelt
