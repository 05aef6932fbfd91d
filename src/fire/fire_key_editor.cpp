#include "fire/fire_key_editor.h"

namespace zelt {
namespace {

// The count byte of continuous fire is also the last entry of the count list.
constexpr std::uint8_t kContinuous = layout::fire_key::kContinuousFire;
constexpr std::uint8_t kThreeShots = 2;

}  // namespace

void FireKeyEditor::SetContinuous(bool on) {
  continuous_ = on;
  count_entry_ = on ? kContinuous : kThreeShots;
}

void FireKeyEditor::SetCountEntry(std::uint8_t entry) {
  // The last entry stores the same byte as continuous fire, and the mouse plays it as such; the
  // editor says so instead of showing a shot count the mouse will not keep.
  if (entry == kContinuous) {
    SetContinuous(true);
    return;
  }
  continuous_ = false;
  count_entry_ = entry;
}

void FireKeyEditor::ReadFrom(const FireKeyCopy& fire_key) {
  const std::uint8_t count = fire_key[layout::fire_key::kRepeatCount];
  continuous_ = count == kContinuous;
  count_entry_ = count;
  interval_ = fire_key[layout::fire_key::kInterval];
}

void FireKeyEditor::WriteTo(FireKeyCopy& fire_key) const {
  fire_key[layout::fire_key::kRepeatCount] = continuous_ ? kContinuous : count_entry_;
  fire_key[layout::fire_key::kInterval] = interval_;
}

void FireKeyEditor::WriteDriverTo(FireKeyCopy& fire_key) const {
  WriteTo(fire_key);
  fire_key[layout::fire_key::kChecksum] = 0;
}

}  // namespace zelt
