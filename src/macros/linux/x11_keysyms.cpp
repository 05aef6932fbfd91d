#include "macros/linux/x11_keysyms.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <array>

#include "macros/input_sink.h"

namespace zelt {
namespace {

constexpr KeysymKey kSingleKeys[] = {
    {XK_BackSpace, 0x08},
    {XK_Tab, 0x09},
    {XK_ISO_Left_Tab, 0x09},
    {XK_Clear, 0x0C},
    {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D},
    {XK_Shift_L, 0x10},
    {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11},
    {XK_Control_R, 0x11},
    {XK_Alt_L, 0x12},
    {XK_Alt_R, 0x12},
    {XK_Meta_L, 0x12},
    {XK_Meta_R, 0x12},
    {XK_ISO_Level3_Shift, 0x12},
    {XK_Pause, 0x13},
    {XK_Caps_Lock, 0x14},
    {XK_Escape, 0x1B},
    {XK_space, 0x20},
    {XK_Prior, 0x21},
    {XK_Next, 0x22},
    {XK_End, 0x23},
    {XK_Home, 0x24},
    {XK_Left, 0x25},
    {XK_Up, 0x26},
    {XK_Right, 0x27},
    {XK_Down, 0x28},
    {XK_Select, 0x29},
    {XK_Print, 0x2C},
    {XK_Insert, 0x2D},
    {XK_Delete, 0x2E},
    {XK_Help, 0x2F},
    {XK_Super_L, 0x5B},
    {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D},
    // The numeric pad with Num Lock off reads as the keys it stands for.
    {XK_KP_Insert, 0x2D},
    {XK_KP_Delete, 0x2E},
    {XK_KP_End, 0x23},
    {XK_KP_Down, 0x28},
    {XK_KP_Next, 0x22},
    {XK_KP_Left, 0x25},
    {XK_KP_Begin, 0x0C},
    {XK_KP_Right, 0x27},
    {XK_KP_Home, 0x24},
    {XK_KP_Up, 0x26},
    {XK_KP_Prior, 0x21},
    {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, 0x6B},
    {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},
    {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},
    {XF86XK_Back, 0xA6},
    {XF86XK_Forward, 0xA7},
    {XF86XK_Refresh, 0xA8},
    {XF86XK_Stop, 0xA9},
    {XF86XK_Search, 0xAA},
    {XF86XK_Favorites, 0xAB},
    {XF86XK_HomePage, 0xAC},
    {XF86XK_AudioMute, 0xAD},
    {XF86XK_AudioLowerVolume, 0xAE},
    {XF86XK_AudioRaiseVolume, 0xAF},
    {XF86XK_AudioNext, 0xB0},
    {XF86XK_AudioPrev, 0xB1},
    {XF86XK_AudioStop, 0xB2},
    {XF86XK_AudioPlay, 0xB3},
    {XF86XK_Mail, 0xB4},
    {XF86XK_AudioMedia, 0xB5},
    {XF86XK_MyComputer, 0xB6},
    {XF86XK_Calculator, 0xB7},
    {XK_semicolon, 0xBA},
    {XK_equal, 0xBB},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_grave, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_apostrophe, 0xDE},
};

// Runs of keysyms with consecutive codes: digits, letters, numeric pad digits, F1..F24.
struct KeysymRun {
  unsigned long first_keysym;
  int count;
  int first_key;
};
constexpr KeysymRun kRuns[] = {
    {XK_0, 10, 0x30}, {XK_A, 26, 0x41}, {XK_a, 26, 0x41}, {XK_KP_0, 10, 0x60}, {XK_F1, 24, 0x70},
};

constexpr std::size_t kTableSize = std::size(kSingleKeys) + 10 + 26 + 26 + 10 + 24;

constexpr std::array<KeysymKey, kTableSize> BuildTable() {
  std::array<KeysymKey, kTableSize> table{};
  std::size_t next = 0;
  for (const KeysymKey& key : kSingleKeys) table[next++] = key;
  for (const KeysymRun& run : kRuns) {
    for (int i = 0; i < run.count; ++i) {
      table[next++] = {run.first_keysym + static_cast<unsigned long>(i), run.first_key + i};
    }
  }
  return table;
}

constexpr std::array<KeysymKey, kTableSize> kTable = BuildTable();

}  // namespace

std::span<const KeysymKey> KeysymKeys() { return kTable; }

int KeysymToVirtualKey(unsigned long keysym) {
  for (const KeysymKey& key : kTable) {
    if (key.keysym == keysym) return key.virtual_key;
  }
  return kUnknownVirtualKey;
}

}  // namespace zelt
