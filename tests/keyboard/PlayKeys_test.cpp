#include "keyboard/PlayKeys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gsod {

void PrintTo(const PlayKeyAction& a, std::ostream* os) {
  switch (a.kind) {
    case PlayKeyAction::Kind::SendToneSelection: *os << "Tone"; return;
    case PlayKeyAction::Kind::NoteOn: *os << "On(" << a.note << ")"; return;
    case PlayKeyAction::Kind::NoteOff: *os << "Off(" << a.note << ")"; return;
  }
}

namespace {

using Kind = PlayKeyAction::Kind;
constexpr PlayKeyAction Tone{Kind::SendToneSelection, 0};
constexpr PlayKeyAction On(int note) { return {Kind::NoteOn, note}; }
constexpr PlayKeyAction Off(int note) { return {Kind::NoteOff, note}; }

enum class Ev { Down, RepeatDown, Up, RepeatUp, LoseFocus, ShortcutDown, ShortcutUp };
struct Step {
  Ev ev;
  int key;  // unused for LoseFocus
};

struct SequenceCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<PlayKeyAction> expected;  // all actions, in order
  int currentNoteAfter;
  std::array<int, 13> heldAfter;
};

constexpr int kA = 0x41, kW = 0x57, kS = 0x53, kK = 0x4B, kShift = 0x01000020, kLeft = 0x01000012,
              kCtrl = 0x01000021;

class PlayKeysSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(PlayKeysSequenceTest, ProducesActions) {
  const SequenceCase& c = GetParam();
  PlayKeys keys;

  std::vector<PlayKeyAction> actions;
  for (const Step& s : c.steps) {
    std::vector<PlayKeyAction> got;
    switch (s.ev) {
      case Ev::Down: got = keys.keyDown(s.key, false); break;
      case Ev::RepeatDown: got = keys.keyDown(s.key, true); break;
      case Ev::Up: got = keys.keyUp(s.key, false); break;
      case Ev::RepeatUp: got = keys.keyUp(s.key, true); break;
      case Ev::LoseFocus: got = keys.releaseHeld(); break;
      case Ev::ShortcutDown: got = keys.keyDown(s.key, false, true); break;
      case Ev::ShortcutUp: got = keys.keyUp(s.key, false); break;
    }
    actions.insert(actions.end(), got.begin(), got.end());
  }
  EXPECT_EQ(actions, c.expected);
  EXPECT_EQ(keys.currentNote(), c.currentNoteAfter);
  std::array<bool, 13> heldAfter{};
  for (std::size_t r = 0; r < heldAfter.size(); ++r) heldAfter[r] = c.heldAfter[r] != 0;
  EXPECT_EQ(keys.held(), heldAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PlayKeysSequenceTest,
    ::testing::Values(
        SequenceCase{"PressRelease",
                     {{Ev::Down, kA}, {Ev::Up, kA}},
                     {Tone, On(48), Off(48)},
                     60,
                     {}},
        SequenceCase{"TopKeyPressRelease",
                     {{Ev::Down, kK}, {Ev::Up, kK}},
                     {Tone, On(60), Off(60)},
                     72,
                     {}},
        SequenceCase{"AutoRepeatDoesNotResend",
                     {{Ev::Down, kS}, {Ev::RepeatDown, kS}, {Ev::RepeatDown, kS}},
                     {Tone, On(50)},
                     62,
                     {0, 0, 1}},
        SequenceCase{"X11RepeatPairsAreNotReleases",
                     {{Ev::Down, kS}, {Ev::RepeatUp, kS}, {Ev::RepeatDown, kS},
                      {Ev::RepeatUp, kS}, {Ev::RepeatDown, kS}, {Ev::Up, kS}},
                     {Tone, On(50), Off(50)},
                     62,
                     {}},
        // Releasing the first of two held keys ends its own note and clears
        // only its flag; the second key's repeat does not restart.
        SequenceCase{"TwoHeldFirstReleased",
                     {{Ev::Down, kA}, {Ev::Down, kW}, {Ev::Up, kA}, {Ev::RepeatDown, kW}},
                     {Tone, On(48), Tone, On(49), Off(48)},
                     61,
                     {0, 1}},
        SequenceCase{"TwoHeldSecondReleasedFirst",
                     {{Ev::Down, kA}, {Ev::Down, kW}, {Ev::Up, kW}, {Ev::Up, kA}},
                     {Tone, On(48), Tone, On(49), Off(49), Off(48)},
                     60,
                     {}},
        // Another key's release (Shift, an arrow moving a slider) ends no
        // note: both keys still sound.
        SequenceCase{"OtherKeyReleaseEndsNothing",
                     {{Ev::Down, kA}, {Ev::Down, kW}, {Ev::RepeatDown, kA}, {Ev::Up, kShift},
                      {Ev::Down, kLeft}, {Ev::Up, kLeft}},
                     {Tone, On(48), Tone, On(49)},
                     60,
                     {1, 1}},
        SequenceCase{"NonPlayKeyBeforeAnyPlayKey",
                     {{Ev::Down, kLeft}, {Ev::Up, kLeft}},
                     {},
                     60,
                     {}},
        SequenceCase{"NonPlayKeyAfterPlayKey",
                     {{Ev::Down, kK}, {Ev::Up, kK}, {Ev::Down, kShift}, {Ev::Up, kShift}},
                     {Tone, On(60), Off(60)},
                     72,
                     {}},
        SequenceCase{"ReleaseHeldEndsHeldNotesInRowOrder",
                     {{Ev::Down, kS}, {Ev::Down, kA}, {Ev::LoseFocus, 0}},
                     {Tone, On(50), Tone, On(48), Off(48), Off(50)},
                     60,
                     {}},
        SequenceCase{"PressAfterReleaseHeldStartsAgain",
                     {{Ev::Down, kS}, {Ev::LoseFocus, 0}, {Ev::Down, kS}},
                     {Tone, On(50), Off(50), Tone, On(50)},
                     62,
                     {0, 0, 1}},
        SequenceCase{"ReleaseHeldWithNothingHeld", {{Ev::LoseFocus, 0}}, {}, 60, {}},
        // Ctrl+S: neither the letter nor Ctrl plays or ends a note.
        SequenceCase{"ShortcutPlaysAndEndsNothing",
                     {{Ev::Down, kK}, {Ev::Up, kK}, {Ev::ShortcutDown, kCtrl},
                      {Ev::ShortcutDown, kS}, {Ev::ShortcutUp, kS}, {Ev::ShortcutUp, kCtrl}},
                     {Tone, On(60), Off(60)},
                     72,
                     {}},
        // Ctrl let go before the letter: the letter's release ends nothing.
        SequenceCase{"ShortcutLetterReleasedAfterCtrl",
                     {{Ev::Down, kK}, {Ev::Up, kK}, {Ev::ShortcutDown, kCtrl},
                      {Ev::ShortcutDown, kS}, {Ev::ShortcutUp, kCtrl}, {Ev::Up, kS},
                      {Ev::Down, kS}, {Ev::Up, kS}},
                     {Tone, On(60), Off(60), Tone, On(50), Off(50)},
                     62,
                     {}},
        // Ctrl+S opened a dialog, which took the release of S: the next
        // plain S plays and ends its note as ever.
        SequenceCase{"ShortcutReleaseLostToAnotherWindow",
                     {{Ev::ShortcutDown, kCtrl}, {Ev::ShortcutDown, kS}, {Ev::Down, kS},
                      {Ev::Up, kS}},
                     {Tone, On(50), Off(50)},
                     62,
                     {}},
        // A note that started before Ctrl went down ends with its key.
        SequenceCase{"HeldNoteEndsWhenItsKeyIsReleasedWithCtrl",
                     {{Ev::Down, kA}, {Ev::ShortcutDown, kCtrl}, {Ev::ShortcutUp, kA}},
                     {Tone, On(48), Off(48)},
                     60,
                     {}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(PlayKeysTest, RowOfMatchesTheThirteenLetters) {
  const std::string letters = "AWSEDFTGYHUJK";
  for (int code = 0; code < 0x80; ++code) {
    const auto pos = letters.find(static_cast<char>(code));
    const int expected = (code != 0 && pos != std::string::npos) ? static_cast<int>(pos) : -1;
    EXPECT_EQ(PlayKeys::rowOf(code), expected) << "code " << code;
  }
  // Wider codes are not cut down to a byte.
  EXPECT_EQ(PlayKeys::rowOf(0x100 + kA), -1);
  EXPECT_EQ(PlayKeys::rowOf(kShift), -1);
}

}  // namespace
}  // namespace gsod
