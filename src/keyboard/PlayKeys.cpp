#include "keyboard/PlayKeys.h"

#include <algorithm>

namespace gsod {

namespace {

// The key of each row, C up to the next C; row r plays CurrentNote
// kStartNote + r (the wire note is kWireOffset below).
constexpr std::array<int, PlayKeys::kRows> kPlayKeyCodes{'A', 'W', 'S', 'E', 'D', 'F', 'T',
                                                         'G', 'Y', 'H', 'U', 'J', 'K'};

constexpr int noteOfRow(std::size_t row) { return PlayKeys::kStartNote + static_cast<int>(row); }

}  // namespace

int PlayKeys::rowOf(int keyCode) {
  for (int row = 0; row < kRows; ++row) {
    if (kPlayKeyCodes[static_cast<std::size_t>(row)] == keyCode) return row;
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
  currentNote_ = noteOfRow(r);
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
    currentNote_ = noteOfRow(r);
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
    actions.push_back({PlayKeyAction::Kind::NoteOff, noteOfRow(r) - kWireOffset});
    held_[r] = false;
  }
  return actions;
}

}  // namespace gsod
