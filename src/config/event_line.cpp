/*
 * Converts between event lines and the record bytes of macros, in both directions. EventLineBytes
 * reads the type digit and sends delay lines to DelayEvents, press and release lines to
 * KeyOrButtonBytes, and move and repeat lines through a fixed six-character check. The line
 * builders go the other way and write every code as upper-case hex, so the lines they build parse
 * back to the same bytes. MoveLineDistance, RepeatStartCountByte and ContentRowForLine read built
 * lines back for the content list. The delay-mode line at the head of a list has its own formatter
 * and parser.
 */
#include "config/event_line.h"

#include <array>

#include "util/hex.h"

namespace zelt {
namespace {

constexpr std::string_view kCodeMark = " CODE:";
// The name sits between the "1 " or "2 " prefix and this suffix, so "1 A CODE:8204" (13
// characters) has the name at substr(2, 13 - 2 - 10), which is "A".
constexpr std::size_t kCodeSuffixSize = 10;  // " CODE:" and four digits

struct MouseButton {
  std::uint8_t bit;
  std::string_view name;
};
// MouseButtonLine scans this table in order. Each bit gives two event bytes, for example Left 0xA1
// down and 0x21 up, and Backward 0xB0 and 0x30.
constexpr std::array<MouseButton, 5> kMouseButtons{{{kButtonBitLeft, "LeftKey"},
                                                    {kButtonBitRight, "RightKey"},
                                                    {kButtonBitMiddle, "MiddleKey"},
                                                    {kButtonBitForward, "Forward"},
                                                    {kButtonBitBackward, "Backward"}}};

struct ModifierBit {
  std::uint8_t bit;
  std::string_view name;
};
// The order here sets the order of names in ModifierName, so 0x81 becomes "Ctrl+Right Windows" and
// never "Right Windows+Ctrl".
constexpr std::array<ModifierBit, 8> kModifierBits{{{kModifierCtrl, "Ctrl"},
                                                    {kModifierShift, "Shift"},
                                                    {kModifierAlt, "Alt"},
                                                    {kModifierWin, "Left Windows"},
                                                    {kModifierRightCtrl, "Right Ctrl"},
                                                    {kModifierRightShift, "Right Shift"},
                                                    {kModifierRightAlt, "Right Alt"},
                                                    {kModifierRightWin, "Right Windows"}}};

// Two hexadecimal digits; nothing when `text` is not exactly that.
std::optional<std::uint8_t> ParseHexByte(std::string_view text) {
  // A negative HexDigitValue marks a character that is not a hex digit. "A1" gives 10 * 16 + 1 =
  // 0xA1.
  if (text.size() != 2) return std::nullopt;
  int high = HexDigitValue(text[0]);
  int low = HexDigitValue(text[1]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint8_t>(high * 16 + low);
}

bool IsDigits(std::string_view text) {
  // Empty text is refused, so "0 " with nothing after the space is not taken as a delay of 0.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Decimal digits to a number, held to `limit` (so any count of digits is safe).
std::uint32_t DigitsValue(std::string_view digits, std::uint32_t limit) {
  // Stopping as soon as the value passes `limit` keeps the uint32 from overflowing. With limit
  // 10201, "99999" stops at 99999 and returns 10201. Callers pass one more than the largest
  // allowed value, so they can tell "too large" apart from the largest legal value.
  std::uint32_t value = 0;
  for (char c : digits) {
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    if (value > limit) return limit;
  }
  return value;
}

// The quoted line goes in the call part of the Error and the reason goes in the second part.
Error Refuse(std::string_view line, std::string_view reason) {
  return Error{"\"" + std::string(line) + "\"", std::string(reason)};
}

// Builds a button line only to learn whether the byte is one of the ten button event bytes.
bool IsMouseButtonEvent(std::uint8_t byte) { return MouseButtonLine(byte).has_value(); }

// Example: 5000 ms is more than 2040, so it gives 5000 / 2040 = 2 full events of 255 units, then
// the rest (5000 % 2040 = 920, 920 / 8 = 115) gives the events FE FF FE FF FE 73. Any milliseconds
// below a whole 8 ms unit are dropped, so 100 ms gives FE 0C. An exact 4080 gives no third event.
// The clamp to 10200 keeps the result at five events or fewer.
std::vector<std::uint8_t> DelayEvents(std::uint32_t milliseconds) {
  if (milliseconds > kMaxDelayLineMs) milliseconds = kMaxDelayLineMs;
  std::vector<std::uint8_t> bytes;
  if (milliseconds <= kMaxDelayEventMs) {
    bytes = {kEventDelay, static_cast<std::uint8_t>(milliseconds / kDelayUnitMs)};
    return bytes;
  }
  for (std::uint32_t i = 0; i < milliseconds / kMaxDelayEventMs; ++i) {
    bytes.push_back(kEventDelay);
    bytes.push_back(static_cast<std::uint8_t>(kMaxDelayEventMs / kDelayUnitMs));
  }
  std::uint32_t rest_units = (milliseconds % kMaxDelayEventMs) / kDelayUnitMs;
  if (rest_units > 0) {
    bytes.push_back(kEventDelay);
    bytes.push_back(static_cast<std::uint8_t>(rest_units));
  }
  return bytes;
}

// Press and release lines: "1 " + name + " CODE:" + four digits.
Result<std::vector<std::uint8_t>> KeyOrButtonBytes(std::string_view line, bool press) {
  // The suffix is found by its position from the end of the line, so names may themselves contain
  // spaces or colons.
  if (line.size() < 2 + kCodeSuffixSize ||
      line.substr(line.size() - kCodeSuffixSize, kCodeMark.size()) != kCodeMark) {
    return Refuse(line, "a press or release line ends in \" CODE:\" and four hex digits");
  }
  std::string_view digits = line.substr(line.size() - 4);
  auto first = ParseHexByte(digits.substr(0, 2));
  auto second = ParseHexByte(digits.substr(2, 2));
  if (!first || !second) return Refuse(line, "the code is not four hexadecimal digits");
  // A first byte of 00 marks a mouse-button event. Only the second byte is stored, and its press
  // bit must match the line type: "1 LeftKey CODE:00A1" gives {0xA1}.
  if (*first == 0) {
    if (!IsMouseButtonEvent(*second)) {
      return Refuse(line, "00" + std::string(digits.substr(2)) + " is no mouse-button event");
    }
    if (((*second & kEventPressBit) != 0) != press) {
      return Refuse(line, press ? "a press line holds a button release"
                                : "a release line holds a button press");
    }
    return std::vector<std::uint8_t>{*second};
  }
  // Masking off the press bit lets 0x82 and 0x02 both count as key events and 0x81 and 0x01 both
  // count as modifier events. The second byte (a usage or modifier bits) is passed through
  // unchecked.
  bool is_key_event = (*first & ~kEventPressBit) == kEventKeyUp;
  bool is_modifier_event = (*first & ~kEventPressBit) == kEventModifierUp;
  if (!is_key_event && !is_modifier_event) {
    return Refuse(line, std::string(digits.substr(0, 2)) + " is no key or modifier event");
  }
  if (((*first & kEventPressBit) != 0) != press) {
    return Refuse(
        line, press ? "a press line holds a release code" : "a release line holds a press code");
  }
  return std::vector<std::uint8_t>{*first, *second};
}

}  // namespace

std::optional<EventLineType> EventLineTypeOf(std::string_view line) {
  // Digits '0' to '8' map straight onto the enum values, which are numbered the same way.
  if (line.empty() || line[0] < '0' || line[0] > '8') return std::nullopt;
  return static_cast<EventLineType>(line[0] - '0');
}

// No clamp is applied here; EventLineBytes applies the 10200 ms limit when the line is parsed.
std::string DelayLine(std::uint32_t milliseconds) { return "0 " + std::to_string(milliseconds); }

std::string KeyLine(bool press, std::string_view name, std::uint8_t usage) {
  std::string line = press ? "1 " : "2 ";
  line += name;
  line += kCodeMark;
  line += FormatUpperHexByte(press ? kEventKeyDown : kEventKeyUp);
  line += FormatUpperHexByte(usage);
  return line;
}

std::string ModifierLine(bool press, std::uint8_t modifier_bits) {
  std::string line = press ? "1 " : "2 ";
  line += ModifierName(modifier_bits);
  line += kCodeMark;
  line += FormatUpperHexByte(press ? kEventModifierDown : kEventModifierUp);
  line += FormatUpperHexByte(modifier_bits);
  return line;
}

std::string MoveLine(std::uint8_t axis_event, std::uint8_t distance) {
  // The type digit comes from the sign bit of the distance, so distance 0x05 gives "3 FB05" and
  // 0xFB (-5) gives "4 FBFB". Any axis byte other than FB is written as a Y move.
  bool negative = distance >= 0x80;
  char type = axis_event == kEventMoveX ? (negative ? '4' : '3') : (negative ? '6' : '5');
  std::string line{type, ' '};
  line += FormatUpperHexByte(axis_event);
  line += FormatUpperHexByte(distance);
  return line;
}

std::string RepeatStartLine(std::uint8_t count_byte) {
  std::string line = "7 FD";
  line += FormatUpperHexByte(count_byte);
  return line;
}

std::string RepeatEndLine() { return "8 00FC"; }

std::optional<std::string> MouseButtonLine(std::uint8_t event_byte) {
  for (const auto& button : kMouseButtons) {
    bool press = event_byte == MouseButtonEvent(button.bit, true);
    if (!press && event_byte != MouseButtonEvent(button.bit, false)) continue;
    std::string line = press ? "1 " : "2 ";
    line += button.name;
    line += kCodeMark;
    // The "00" first byte is what KeyOrButtonBytes uses to recognise button lines.
    line += "00";
    line += FormatUpperHexByte(event_byte);
    return line;
  }
  return std::nullopt;
}

std::string ModifierName(std::uint8_t modifier_bits) {
  std::string name;
  for (const auto& modifier : kModifierBits) {
    if ((modifier_bits & modifier.bit) == 0) continue;
    if (!name.empty()) name += '+';
    name += modifier.name;
  }
  return name;
}

// The type and the space are checked first. Delays and presses return early, and every other type
// must then be exactly "T HHHH".
Result<std::vector<std::uint8_t>> EventLineBytes(std::string_view line) {
  auto type = EventLineTypeOf(line);
  if (!type) {
    return Refuse(line, "an event line starts with its type, a digit from 0 to 8");
  }
  if (line.size() < 2 || line[1] != ' ') {
    return Refuse(line, "the type is followed by one space");
  }
  switch (*type) {
    case EventLineType::kDelay: {
      std::string_view digits = line.substr(2);
      if (!IsDigits(digits)) {
        return Refuse(line, "a delay line gives the milliseconds as decimal digits");
      }
      // A limit of 10201 passes anything over the maximum on to DelayEvents, which holds it to
      // 10200 instead of refusing it.
      return DelayEvents(DigitsValue(digits, kMaxDelayLineMs + 1));
    }
    case EventLineType::kPress:
    case EventLineType::kRelease:
      return KeyOrButtonBytes(line, *type == EventLineType::kPress);
    default:
      break;
  }
  // Move and repeat lines: the type, a space and exactly four digits.
  std::optional<std::uint8_t> first;
  std::optional<std::uint8_t> second;
  if (line.size() == 6) {
    first = ParseHexByte(line.substr(2, 2));
    second = ParseHexByte(line.substr(4, 2));
  }
  if (!first || !second) {
    return Refuse(line, "this line type is followed by exactly four hexadecimal digits");
  }
  switch (*type) {
    case EventLineType::kMoveXPositive:
    case EventLineType::kMoveXNegative:
    case EventLineType::kMoveYPositive:
    case EventLineType::kMoveYNegative: {
      bool along_x =
          *type == EventLineType::kMoveXPositive || *type == EventLineType::kMoveXNegative;
      bool negative =
          *type == EventLineType::kMoveXNegative || *type == EventLineType::kMoveYNegative;
      if (*first != (along_x ? kEventMoveX : kEventMoveY)) {
        return Refuse(
            line, along_x ? "an X move is FB and the distance" : "a Y move is FA and the distance");
      }
      // The sign of the distance must match the type: "3 FB85" is refused because 0x85 stands for
      // -123.
      if ((*second >= 0x80) != negative) {
        return Refuse(line, negative ? "this type moves by -128 to -1 (80 to FF)"
                                     : "this type moves by 0 to 127 (00 to 7F)");
      }
      return std::vector<std::uint8_t>{*first, *second};
    }
    case EventLineType::kRepeatStart:
      if (*first != kEventRepeatStart) {
        return Refuse(line, "a repeat start is FD and the count byte");
      }
      return std::vector<std::uint8_t>{*first, *second};
    case EventLineType::kRepeatEnd:
      // The line shows 00FC, but the record holds only the one byte FC.
      if (*first != 0 || *second != kEventRepeatEnd) {
        return Refuse(line, "a repeat end is 00FC");
      }
      return std::vector<std::uint8_t>{kEventRepeatEnd};
    default:
      // Only delay, press and release reach this branch, and they were already returned above.
      return Refuse(line, "no such line type");  // delays, presses and releases are handled above
  }
}

// A fixed delay of 50 ms gives "0150". kNone, like any value not listed, falls through to "00".
std::string FormatDelayModeLine(const DelayModeLine& delay_mode) {
  switch (delay_mode.mode) {
    case MacroDelayMode::kFixed:
      return "01" + std::to_string(delay_mode.fixed_delay_ms);
    case MacroDelayMode::kRecorded:
      return "10";
    case MacroDelayMode::kNone:
      break;
  }
  return "00";
}

std::optional<DelayModeLine> ParseDelayModeLine(std::string_view line) {
  if (line == "00") return DelayModeLine{MacroDelayMode::kNone, 0};
  if (line == "10") return DelayModeLine{MacroDelayMode::kRecorded, 0};
  // Requiring more than two characters refuses a bare "01". Values over 10200 are refused here,
  // whereas delay lines clamp them.
  if (line.size() > 2 && line.substr(0, 2) == "01" && IsDigits(line.substr(2))) {
    std::uint32_t value = DigitsValue(line.substr(2), kMaxDelayLineMs + 1);
    if (value <= kMaxDelayLineMs) return DelayModeLine{MacroDelayMode::kFixed, value};
  }
  return std::nullopt;
}

namespace {

// The value byte of move and repeat lines: the last two digits.
std::optional<std::uint8_t> ValueByte(std::string_view line) {
  // Takes the last two characters whatever comes before them; the FB, FA or FD byte is not
  // checked.
  if (line.size() < 4) return std::nullopt;
  return ParseHexByte(line.substr(line.size() - 2));
}

}  // namespace

std::optional<int> MoveLineDistance(std::string_view line) {
  const auto type = EventLineTypeOf(line);
  if (!type || *type < EventLineType::kMoveXPositive || *type > EventLineType::kMoveYNegative) {
    return std::nullopt;
  }
  const auto value = ValueByte(line);
  if (!value) return std::nullopt;
  const bool negative =
      *type == EventLineType::kMoveXNegative || *type == EventLineType::kMoveYNegative;
  // Negative types subtract 256 from the byte: "4 FBFB" gives 251 - 256 = -5.
  return negative ? int{*value} - 256 : int{*value};
}

std::optional<std::uint8_t> RepeatStartCountByte(std::string_view line) {
  if (EventLineTypeOf(line) != EventLineType::kRepeatStart) return std::nullopt;
  return ValueByte(line);
}

MacroContentRow ContentRowForLine(std::string_view line) {
  MacroContentRow row;
  row.icon = EventLineTypeOf(line);
  if (!row.icon) {
    row.text = std::string(line);
    return row;
  }
  switch (*row.icon) {
    case EventLineType::kDelay:
      // "0 100" shows as "100 ms".
      if (line.size() >= 2) row.text = std::string(line.substr(2)) + " ms";
      break;
    case EventLineType::kPress:
    case EventLineType::kRelease:
      if (line.size() >= 2 + kCodeSuffixSize) {
        // The name is what lies between the two-character prefix and the ten-character code
        // suffix.
        row.text = std::string(line.substr(2, line.size() - 2 - kCodeSuffixSize));
      }
      break;
    case EventLineType::kMoveXPositive:
    case EventLineType::kMoveXNegative:
    case EventLineType::kMoveYPositive:
    case EventLineType::kMoveYNegative: {
      const auto distance = MoveLineDistance(line);
      if (!distance) break;
      const bool along_x =
          *row.icon == EventLineType::kMoveXPositive || *row.icon == EventLineType::kMoveXNegative;
      row.text = (along_x ? "X-Axis  " : "Y-Axis  ") + std::to_string(*distance);
      break;
    }
    case EventLineType::kRepeatStart:
      if (const auto count = RepeatStartCountByte(line)) {
        // The count byte is shown plus one, since the body runs once more than the count: "7 FD03"
        // shows "Rep-Start  4".
        row.text = "Rep-Start  " + std::to_string(int{*count} + 1);
      }
      break;
    case EventLineType::kRepeatEnd:
      row.text = "Rep-Stop";
      break;
  }
  return row;
}

}  // namespace zelt
