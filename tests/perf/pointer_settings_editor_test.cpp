/*
 * Checks PointerSettingsEditor against an in-memory settings store and two fake desktops, with a
 * fresh rig per case. Refresh reads the store's mouse and desktop keys, and a value a desktop
 * holds comes before the store's. Slider releases, toggles and Apply write back to the store and
 * push each setting to every desktop. Both fakes append to one log, so a test sees the order of
 * desktop steps across them. Store writes merge by name, so a test can change the store behind the
 * editor and see which names the editor rewrites.
 */
#include "perf/pointer_settings_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelt {
namespace {

// Holds one optional value map per key. A key whose map is empty cannot be read, which is how
// tests stand for a key that cannot be opened.
class MemoryPointerStore : public PointerSettingsStore {
 public:
  Result<PointerValues> Read(PointerKey key) override {
    auto& values = Key(key);
    if (!values) return Error{"read", "key cannot be opened"};
    return *values;
  }
  // Merges the given names into the key's map, creating the map if needed, so names not passed
  // keep what the store held. With refuse_writes set, every write fails and changes nothing.
  Status Write(PointerKey key, const PointerValues& values) override {
    if (refuse_writes) return Error{"write", "refused"};
    auto& stored = Key(key);
    if (!stored) stored = PointerValues{};
    for (const auto& [name, value] : values) (*stored)[name] = value;
    return Ok();
  }
  std::optional<PointerValues>& Key(PointerKey key) {
    return key == PointerKey::kMouse ? mouse : desktop;
  }

  std::optional<PointerValues> mouse;
  std::optional<PointerValues> desktop;
  bool refuse_writes = false;
};

// A desktop that holds the values it is given and logs every step it is asked for.
class FakeDesktop : public PointerDesktop {
 public:
  // log is held by reference, so both fakes of a rig append to one vector.
  FakeDesktop(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}
  PointerValues Read() override { return held; }
  void SetMouseSpeed(int sensitivity) override { Log("speed " + std::to_string(sensitivity)); }
  void SetPrecision(const PointerPrecision& p) override {
    Log("precision " + std::to_string(p.mouse_speed) + "," + std::to_string(p.threshold1) + "," +
        std::to_string(p.threshold2));
  }
  void SetDoubleClickTime(int ms) override { Log("double-click " + std::to_string(ms)); }
  void SetWheelScrollLines(int lines) override { Log("wheel " + std::to_string(lines)); }

  PointerValues held;

 private:
  void Log(const std::string& step) { log_.push_back(name_ + " " + step); }
  std::string name_;
  std::vector<std::string>& log_;
};

struct PointerRig {
  // Members are built in declaration order, so log and store exist before the fakes take log by
  // reference and the editor is given store and both fakes.
  PointerRig() : first("gnome", log), second("x11", log), editor(store, {&first, &second}) {}
  void StoreMouse(PointerValues values) { store.mouse = std::move(values); }
  // Replaces the whole desktop key with a map holding only WheelScrollLines.
  void StoreWheel(std::string lines) { store.desktop = PointerValues{{"WheelScrollLines", lines}}; }

  std::vector<std::string> log;
  MemoryPointerStore store;
  FakeDesktop first;
  FakeDesktop second;
  PointerSettingsEditor editor;
};

TEST(PointerSettingsEditor, ReadsLevelsFromTheStore) {
  struct Case {
    PointerValues mouse;
    int speed, double_click;
    bool precision;
  };
  // Sensitivity 10 is level 6, and 25, being out of range, is also 6. Double-click 500 gives 7, as
  // does a missing or non-numeric value, and a non-numeric or missing sensitivity gives 11.
  // Precision reads on with MouseSpeed "1" or with only MouseThreshold2 "10", and off with
  // neither.
  const Case cases[] = {
      {{{"MouseSensitivity", "10"}, {"DoubleClickSpeed", "500"}, {"MouseSpeed", "1"}}, 6, 7, true},
      {{{"MouseSensitivity", "25"}, {"MouseThreshold2", "10"}}, 6, 7, true},
      {{{"MouseSensitivity", "abc"}, {"DoubleClickSpeed", "x"}}, 11, 7, false},
      {{}, 11, 7, false},  // the key opens but holds nothing: the defaults of missing values
  };
  for (const auto& c : cases) {
    PointerRig rig;
    rig.StoreMouse(c.mouse);
    rig.editor.Refresh();
    EXPECT_EQ(rig.editor.level(PointerSlider::kSpeed), c.speed);
    EXPECT_EQ(rig.editor.level(PointerSlider::kDoubleClick), c.double_click);
    EXPECT_EQ(rig.editor.PrecisionPicture(), c.precision ? kPictureOn : kPictureOff);
  }
}

TEST(PointerSettingsEditor, PrecisionValuesReadStayUntilToggled) {
  PointerRig rig;
  rig.StoreMouse({{"MouseSpeed", "2"}, {"MouseThreshold1", "4"}, {"MouseThreshold2", "12"}});
  rig.editor.Refresh();
  EXPECT_EQ(rig.editor.state().precision, (PointerPrecision{2, 4, 12}));
  // A speed change must not rewrite the precision values read, so threshold 2 stays "12".
  ASSERT_TRUE(rig.editor.SliderReleased(PointerSlider::kSpeed, 100).ok());
  EXPECT_EQ(rig.store.mouse->at("MouseThreshold2"), "12");
  ASSERT_TRUE(rig.editor.TogglePrecision().ok());
  EXPECT_EQ(rig.editor.state().precision, kPrecisionOff);
  // Toggling off and back on replaces the values read with the editor's own on values, so
  // threshold 1 becomes "6", not the 4 read.
  ASSERT_TRUE(rig.editor.TogglePrecision().ok());
  EXPECT_EQ(rig.editor.state().precision, kPrecisionOn);
  EXPECT_EQ(rig.store.mouse->at("MouseThreshold1"), "6");
}

TEST(PointerSettingsEditor, ReadsWheelLinesAndOneScreenMode) {
  struct Case {
    std::string lines;
    int level;
    bool one_screen;
  };
  // "0" shows 3 lines and "30" is capped at 11. "-1" means one screen: the scroll slider is
  // disabled and shows level 1.
  for (const auto& c :
       {Case{"0", 3, false}, Case{"30", 11, false}, Case{"-1", 1, true}, Case{"5", 5, false}}) {
    PointerRig rig;
    rig.StoreWheel(c.lines);
    rig.editor.Refresh();
    EXPECT_EQ(rig.editor.level(PointerSlider::kScroll), c.level) << c.lines;
    EXPECT_EQ(rig.editor.state().scroll.one_screen, c.one_screen) << c.lines;
    EXPECT_EQ(rig.editor.SliderEnabled(PointerSlider::kScroll), !c.one_screen) << c.lines;
    EXPECT_EQ(rig.editor.OneScreenPicture(), c.one_screen ? kPictureOn : kPictureOff);
  }
}

TEST(PointerSettingsEditor, OneScreenOffRestoresTheLastLevel) {
  PointerRig rig;
  rig.StoreWheel("-1");
  rig.editor.Refresh();
  // Turning one-screen off stores the shown level, 1, as the line count.
  ASSERT_TRUE(rig.editor.ToggleOneScreen().ok());
  EXPECT_EQ(rig.editor.level(PointerSlider::kScroll), 1);
  EXPECT_EQ(rig.store.desktop->at("WheelScrollLines"), "1");

  // x 110 lies in position 4 (starting at 98), which is level 5.
  ASSERT_TRUE(rig.editor.SliderReleased(PointerSlider::kScroll, 110).ok());  // position 4
  // Turning one-screen on again stores "-1" and pushes it to each desktop, the second one last.
  ASSERT_TRUE(rig.editor.ToggleOneScreen().ok());
  EXPECT_EQ(rig.store.desktop->at("WheelScrollLines"), "-1");
  EXPECT_EQ(rig.log.back(), "x11 wheel -1");
  // The disabled slider takes no release.
  ASSERT_TRUE(rig.editor.SliderReleased(PointerSlider::kScroll, 0).ok());
  // Turning it off again restores level 5 from the earlier release, because the release at x 0 was
  // ignored.
  ASSERT_TRUE(rig.editor.ToggleOneScreen().ok());
  EXPECT_EQ(rig.editor.level(PointerSlider::kScroll), 5);
}

TEST(PointerSettingsEditor, NotANumberLeavesTheScrollSettingAsItIs) {
  PointerRig rig;
  rig.StoreWheel("7");
  rig.editor.Refresh();
  // A non-numeric line count leaves the level read before, 7.
  rig.StoreWheel("many");
  rig.editor.Refresh();
  EXPECT_EQ(rig.editor.level(PointerSlider::kScroll), 7);
}

TEST(PointerSettingsEditor, AKeyThatCannotBeOpenedLeavesTheEditorAsItIs) {
  PointerRig rig;
  int changes = 0;
  const auto counted = rig.editor.Subscribe([&] { ++changes; });
  const auto before = rig.editor.state();
  // Nothing was stored, so reading the mouse key fails. The state must equal the copy, and the
  // subscriber must not be called.
  rig.editor.Refresh();
  EXPECT_EQ(rig.editor.state(), before);
  EXPECT_EQ(changes, 0);
}

TEST(PointerSettingsEditor, SliderReleasesWriteTheLevelsValues) {
  PointerRig rig;
  // x -7 is the first position, level 1, sensitivity "1". x 2000 clamps to level 11, sensitivity
  // "20" and slider value 1000.
  ASSERT_TRUE(rig.editor.SliderReleased(PointerSlider::kSpeed, -7).ok());  // first position
  EXPECT_EQ(rig.store.mouse->at("MouseSensitivity"), "1");
  ASSERT_TRUE(rig.editor.SliderReleased(PointerSlider::kSpeed, 2000).ok());  // beyond the last
  EXPECT_EQ(rig.editor.level(PointerSlider::kSpeed), 11);
  EXPECT_EQ(rig.editor.SliderValue(PointerSlider::kSpeed), 1000);
  EXPECT_EQ(rig.store.mouse->at("MouseSensitivity"), "20");
  // x 150 = -7 + 26*6 + 1 starts position 6, which is level 7, stored as 480 ms.
  ASSERT_TRUE(rig.editor.SliderReleased(PointerSlider::kDoubleClick, 150).ok());  // position 6
  EXPECT_EQ(rig.editor.level(PointerSlider::kDoubleClick), 7);
  EXPECT_EQ(rig.store.mouse->at("DoubleClickSpeed"), "480");
  // Levels run from 1 to 11, so 12 and 0 are refused.
  EXPECT_FALSE(rig.editor.SetLevel(PointerSlider::kSpeed, 12));
  EXPECT_FALSE(rig.editor.SetLevel(PointerSlider::kSpeed, 0));
}

TEST(PointerSettingsEditor, AppliesStepByStepToEveryDesktopEvenWhenTheStoreRefuses) {
  PointerRig rig;
  rig.store.refuse_writes = true;
  // Level 3 is sensitivity 4. Apply reports the refused store write but still pushes every setting
  // to both desktops. It goes one setting at a time (speed, precision, double-click, wheel), first
  // desktop before second, with the editor's defaults for the rest.
  rig.editor.SetLevel(PointerSlider::kSpeed, 3);
  EXPECT_FALSE(rig.editor.Apply().ok());
  EXPECT_EQ(rig.log,
            (std::vector<std::string>{"gnome speed 4", "x11 speed 4", "gnome precision 1,6,10",
                                      "x11 precision 1,6,10", "gnome double-click 480",
                                      "x11 double-click 480", "gnome wheel 3", "x11 wheel 3"}));
}

TEST(PointerSettingsEditor, TheFirstDesktopHoldingAValueWinsOverTheStore) {
  PointerRig rig;
  // For each name, the first desktop holding a value wins over the store. Sensitivity comes from
  // the first (20, level 11) and double-click from the second (200, level 11).
  rig.StoreMouse({{"MouseSensitivity", "2"}, {"DoubleClickSpeed", "900"}});
  rig.first.held = {{"MouseSensitivity", "20"}};
  rig.second.held = {{"MouseSensitivity", "4"}, {"DoubleClickSpeed", "200"}};
  rig.editor.Refresh();
  EXPECT_EQ(rig.editor.level(PointerSlider::kSpeed), 11);
  EXPECT_EQ(rig.editor.level(PointerSlider::kDoubleClick), 11);
  // A desktop's value counts even where nothing is stored.
  PointerRig fresh;
  fresh.second.held = {{"WheelScrollLines", "9"}};
  fresh.editor.Refresh();
  EXPECT_EQ(fresh.editor.level(PointerSlider::kScroll), 9);
}

// Another program (zeltctl, a second window) changed a value in the store after this editor read
// it: a change of another setting writes only that setting, so the other program's value stays.
TEST(PointerSettingsEditor, AChangeWritesOnlyWhatItChanged) {
  PointerRig rig;
  rig.StoreMouse({{"MouseSensitivity", "10"},
                  {"MouseSpeed", "1"},
                  {"MouseThreshold1", "6"},
                  {"MouseThreshold2", "10"},
                  {"DoubleClickSpeed", "480"}});
  rig.StoreWheel("3");
  rig.editor.Refresh();
  // The store changes behind the editor's back after Refresh.
  rig.store.mouse->at("DoubleClickSpeed") = "200";
  rig.store.desktop->at("WheelScrollLines") = "9";

  // Only MouseSensitivity is written, so the double-click and wheel values changed behind the
  // editor stay.
  ASSERT_TRUE(rig.editor.SliderReleased(PointerSlider::kSpeed, -7).ok());
  EXPECT_EQ(rig.store.mouse->at("MouseSensitivity"), "1");
  EXPECT_EQ(rig.store.mouse->at("DoubleClickSpeed"), "200");
  EXPECT_EQ(rig.store.desktop->at("WheelScrollLines"), "9");
  // The editor's own change is written again only when it changes once more.
  rig.store.mouse->at("MouseSensitivity") = "14";
  // The precision toggle writes only the precision names, so the store's "14" survives although
  // the editor last wrote "1".
  ASSERT_TRUE(rig.editor.TogglePrecision().ok());
  EXPECT_EQ(rig.store.mouse->at("MouseSensitivity"), "14");
  EXPECT_EQ(rig.store.mouse->at("MouseSpeed"), "0");

  // Values the store does not hold (any more) are written whatever they are.
  rig.store.mouse->erase("DoubleClickSpeed");
  // Apply writes names the store lacks, here DoubleClickSpeed with the editor's 480, and leaves
  // MouseSensitivity as the store holds it.
  ASSERT_TRUE(rig.editor.Apply().ok());
  EXPECT_EQ(rig.store.mouse->at("DoubleClickSpeed"), "480");
  EXPECT_EQ(rig.store.mouse->at("MouseSensitivity"), "14");
  // With nothing stored, Refresh fails, and Apply creates both keys: all five mouse names and the
  // default of 3 wheel lines.
  PointerRig empty;
  empty.editor.Refresh();
  ASSERT_TRUE(empty.editor.Apply().ok());
  EXPECT_EQ(empty.store.mouse->size(), 5u);
  EXPECT_EQ(empty.store.desktop->at("WheelScrollLines"), "3");
}

}  // namespace
}  // namespace zelt
