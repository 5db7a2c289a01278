#pragma once
#include <array>
#include <vector>

namespace gsod {

// What a key event asks the caller to do on channel 1.
struct PlayKeyAction {
  enum class Kind { SendToneSelection, NoteOn, NoteOff };
  Kind kind;
  int note;  // wire note number (CurrentNote - 12); 0 for SendToneSelection

  bool operator==(const PlayKeyAction&) const = default;
};

// The thirteen play keys A W S E D F T G Y H U J K (C up to the next C).
// Keeps which keys are held and the current note, and returns the MIDI
// work to do, so the caller only forwards key events and performs it.
class PlayKeys {
 public:
  static constexpr int kRows = 13;
  // The current note before any key is played (C, sent as note 48).
  static constexpr int kStartNote = 60;
  // The current note counts an octave above the note that goes out.
  static constexpr int kWireOffset = 12;

  // Row 0..12 of the key code (Qt::Key_A == 0x41 ...), -1 for any other key.
  static int rowOf(int keyCode);

  // shortcut: the key comes with Ctrl or Alt (or is one of them). Such a
  // press plays nothing. Only the release of a held play key ends a note,
  // its own, with or without Ctrl; every other key leaves notes alone.
  std::vector<PlayKeyAction> keyDown(int keyCode, bool autoRepeat, bool shortcut = false);
  std::vector<PlayKeyAction> keyUp(int keyCode, bool autoRepeat);

  // The window lost activation: its key-ups will not arrive, so end every
  // held note now instead of leaving it sounding.
  std::vector<PlayKeyAction> releaseHeld();

  int currentNote() const { return currentNote_; }
  const std::array<bool, kRows>& held() const { return held_; }

 private:
  int currentNote_ = kStartNote;
  std::array<bool, kRows> held_{};
};

}  // namespace gsod
