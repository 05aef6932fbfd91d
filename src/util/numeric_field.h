#pragma once
// The one rule every numeric edit field follows: which characters can be typed, what an empty
// field becomes, how a value outside the limits is brought back, and what leaving the field does
// with a text that was only kept because more digits could still follow. Two policies tell the
// fields apart: what becomes of a character the field does not take, and whether a value outside
// the limits is held to them at once or only when the field is left.

#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct NumericFieldRule {
  // A character the field does not take (or a text longer than max_length):
  enum class Strays {
    kRefused,  // the field keeps the text it had
    kDropped,  // the character is left out, the rest is taken
  };
  // A value outside the limits:
  enum class Range {
    // Brought to the nearer limit, except while more digits could still bring it into range (a
    // lone "-", or "1" in a 4..13 field): such a text is kept as typed until the field is left.
    // A text in range stays as typed.
    kHeldWhenLeft,
    // Brought to the nearer limit at once; the field shows its number written plainly ("007"
    // shows "7"). A lone "-" is kept.
    kHeldAtOnce,
  };

  int min = 0;
  int max = 0;
  int empty_value = 0;  // what an emptied field becomes
  int max_length = 3;   // characters, a leading "-" included; 0 for any length
  bool allow_minus = false;
  Strays strays = Strays::kRefused;
  Range range = Range::kHeldWhenLeft;

  // The text a field shows after the user typed `typed` over `previous` (which only a rule that
  // refuses strays needs). Empty becomes empty_value; strays and values outside the limits as the
  // policies say.
  std::string Typed(std::string_view typed, std::string_view previous = {}) const;
  // The text after the field is left: a text kept while typing becomes min (a lone "-" becomes
  // empty_value); anything else is as Typed leaves it.
  std::string Left(std::string_view text) const;
  // The field's value, or nothing while its text is still being typed (a lone "-", a kept
  // prefix).
  std::optional<int> Value(std::string_view text) const;
  // Whether the field takes `typed` as the number it is: every character taken, within the
  // limits. What the field would correct (a stray, an empty text, a lone "-", a value brought
  // to a limit) is not taken.
  bool Takes(std::string_view typed) const;
  // Whether `typed` holds a character the field refuses (under Strays::kRefused), so Typed keeps
  // the previous text.
  bool Refuses(std::string_view typed) const;
  // Whether a value lies within the limits.
  bool Allows(int value) const { return value >= min && value <= max; }
  // The limits for messages: "0..2040", "-128..127".
  std::string RangeText() const;
};

// The number a field's text stands for: 0 for the empty text and a lone "-".
int FieldValue(std::string_view text);

// The macro page's value fields and the macro and fire macro edit dialogs: characters that are
// not taken are dropped and values are held to the limits at once.
// Edt_Delay, Edt_InsertDelay and the delay dialog: 0 to 2040 ms.
inline constexpr NumericFieldRule kDelayFieldRule{
    0, 2040, 0, 0, false, NumericFieldRule::Strays::kDropped, NumericFieldRule::Range::kHeldAtOnce};
// Edt_Circle_Times: 1 to 255; empty or 0 becomes 1.
inline constexpr NumericFieldRule kRepeatCountFieldRule{
    1, 255, 1, 0, false, NumericFieldRule::Strays::kDropped, NumericFieldRule::Range::kHeldAtOnce};
// edt_XAxisValue, edt_YAxisValue and the value dialog for moves: -128 to 127.
inline constexpr NumericFieldRule kAxisFieldRule{-128,
                                                 127,
                                                 0,
                                                 0,
                                                 true,
                                                 NumericFieldRule::Strays::kDropped,
                                                 NumericFieldRule::Range::kHeldAtOnce};
// The value dialog for a repeat start (fire macros): 0 to 255.
inline constexpr NumericFieldRule kRepeatStartFieldRule{
    0, 255, 0, 0, false, NumericFieldRule::Strays::kDropped, NumericFieldRule::Range::kHeldAtOnce};

}  // namespace zelt
