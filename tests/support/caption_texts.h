#pragma once
// The captions of the fixed button functions and of the fixed gun names, as built-in language 1
// words them: the caption tests take them as their string table, and the language test expects
// language 1 to hold them.

namespace zelt::test_support {

struct CaptionText {
  const char* id;
  const char* text;
};

inline constexpr CaptionText kCaptionTexts[] = {
    {"Str210", "Left Click"},
    {"Str211", "Right Click"},
    {"Str212", "Wheel Click"},
    {"Str213", "Backward"},
    {"Str214", "Forward"},
    {"Str220", "Fire Key"},
    {"Str221", "LED ON/OFF"},
    {"Str222", "AIM"},
    {"Str223", "Gun Key Fn"},
    {"Str224", "Key Off"},
    {"Str225", "Key Mode Switch"},
    {"Str226", "LED Mode"},
    {"Str231", "DPI Loop"},
    {"Str232", "DPI +"},
    {"Str233", "DPI -"},
    {"Str240", "My Computer"},
    {"Str241", "Calculator"},
    {"Str242", "E-Mail"},
    {"Str243", "Desktop"},
    {"Str250", "Play/Pause"},
    {"Str251", "Stop"},
    {"Str252", "Previous Track"},
    {"Str253", "Next Track"},
    {"Str254", "Volume +"},
    {"Str255", "Volume -"},
    {"Str256", "Mute"},
    {"Str260", "Home"},
    {"Str261", "Search"},
    {"Str262", "Web Back"},
    {"Str263", "Web Forward"},
    {"Str264", "Stop"},
    {"Str265", "Refresh"},
    {"Str266", "Favorites"},
    {"Str600", "AKM"},
    {"Str601", "M16"},
    {"Str602", "M4"},
    {"Str603", "UMP9"},
    {"Str604", "SCAR-L"},
    {"Str605", "5.56mm Fire"},
    {"Str606", "7.62mm Fire"},
};

}  // namespace zelt::test_support
