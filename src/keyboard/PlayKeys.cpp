#include "keyboard/PlayKeys.h"

#include <algorithm>

namespace gsod {

namespace {

struct PlayKey {
  int keyCode;
  int note;  // value of CurrentNote; the wire note is 12 below
};

constexpr std::array<PlayKey, PlayKeys::kRows> kPlayKeyTable{{
    {0x41, 60},  // A  C
    {0x57, 61},  // W  C#
    {0x53, 62},  // S  D
    {0x45, 63},  // E  D#
    {0x44, 64},  // D  E
    {0x46, 65},  // F  F
    {0x54, 66},  // T  F#
    {0x47, 67},  // G  G
    {0x59, 68},  // Y  G#
    {0x48, 69},  // H  A
    {0x55, 70},  // U  A#
    {0x4A, 71},  // J  B
    {0x4B, 72},  // K  C
}};

}  // namespace

int PlayKeys::rowOf(int keyCode) {
  for (int row = 0; row < kRows; ++row) {
    if (kPlayKeyTable[static_cast<std::size_t>(row)].keyCode == keyCode) return row;
  }
  return -1;
}

// Auto-repeat key-downs need no test of their own: the held flag already
// keeps them from restarting the note, and they still move CurrentNote.
std::vector<PlayKeyAction> PlayKeys::keyDown(int keyCode, bool /*autoRepeat*/, bool shortcut) {
  const int row = rowOf(keyCode);
  if (shortcut) {
    if (std::find(shortcutKeys_.begin(), shortcutKeys_.end(), keyCode) == shortcutKeys_.end())
      shortcutKeys_.push_back(keyCode);
    return {};
  }
  // Pressed again without Ctrl: its shortcut release went to another window.
  std::erase(shortcutKeys_, keyCode);
  if (row < 0) return {};
  const auto r = static_cast<std::size_t>(row);
  currentNote_ = kPlayKeyTable[r].note;
  if (held_[r]) return {};
  held_[r] = true;
  return {{PlayKeyAction::Kind::SendToneSelection, 0},
          {PlayKeyAction::Kind::NoteOn, currentNote_ - kWireOffset}};
}

std::vector<PlayKeyAction> PlayKeys::keyUp(int keyCode, bool autoRepeat, bool shortcut) {
  // X11 reports auto-repeat as release+press pairs; the key is still down.
  if (autoRepeat) return {};
  std::vector<PlayKeyAction> actions;
  const int row = rowOf(keyCode);
  const auto pressedAsShortcut = std::find(shortcutKeys_.begin(), shortcutKeys_.end(), keyCode);
  if (pressedAsShortcut != shortcutKeys_.end()) {
    shortcutKeys_.erase(pressedAsShortcut);
    return {};
  }
  // A note started before Ctrl went down still ends with its key.
  if (shortcut && (row < 0 || !held_[static_cast<std::size_t>(row)])) return {};
  if (row >= 0) {
    const auto r = static_cast<std::size_t>(row);
    currentNote_ = kPlayKeyTable[r].note;
    actions.push_back({PlayKeyAction::Kind::NoteOff, currentNote_ - kWireOffset});
    held_[r] = false;
  }
  // Every real release, of any key, ends the current note once more.
  actions.push_back({PlayKeyAction::Kind::NoteOff, currentNote_ - kWireOffset});
  return actions;
}

std::vector<PlayKeyAction> PlayKeys::releaseHeld() {
  shortcutKeys_.clear();
  std::vector<PlayKeyAction> actions;
  for (std::size_t r = 0; r < held_.size(); ++r) {
    if (!held_[r]) continue;
    actions.push_back({PlayKeyAction::Kind::NoteOff, kPlayKeyTable[r].note - kWireOffset});
    held_[r] = false;
  }
  return actions;
}

}  // namespace gsod
