#include "keyboard/PlayKeys.h"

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
  if (shortcut || row < 0) return {};
  const auto r = static_cast<std::size_t>(row);
  currentNote_ = noteOfRow(r);
  if (held_[r]) return {};
  held_[r] = true;
  return {{PlayKeyAction::Kind::SendToneSelection, 0},
          {PlayKeyAction::Kind::NoteOn, currentNote_ - kWireOffset}};
}

// Only a play key's own release ends its note, once: keys that move a
// slider while a note sounds must leave it sounding. A note started before
// Ctrl went down still ends with its key; a key pressed as a shortcut
// started none.
std::vector<PlayKeyAction> PlayKeys::keyUp(int keyCode, bool autoRepeat) {
  // X11 reports auto-repeat as release+press pairs; the key is still down.
  if (autoRepeat) return {};
  const int row = rowOf(keyCode);
  if (row < 0 || !held_[static_cast<std::size_t>(row)]) return {};
  const auto r = static_cast<std::size_t>(row);
  currentNote_ = noteOfRow(r);
  held_[r] = false;
  return {{PlayKeyAction::Kind::NoteOff, currentNote_ - kWireOffset}};
}

std::vector<PlayKeyAction> PlayKeys::releaseHeld() {
  std::vector<PlayKeyAction> actions;
  for (std::size_t r = 0; r < held_.size(); ++r) {
    if (!held_[r]) continue;
    actions.push_back({PlayKeyAction::Kind::NoteOff, noteOfRow(r) - kWireOffset});
    held_[r] = false;
  }
  return actions;
}

}  // namespace gsod
