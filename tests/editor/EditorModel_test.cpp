// Long random use of the engine against a model of the module: whatever
// the user does (sliders, undo and redo inside and across gestures, files,
// A/B, send all, shortcuts, parts, read-backs, learned knobs) and whatever
// arrives at the input (the module's replies, late, lost or broken, its
// panel, a sequencer's DT1s, a keyboard through thru in any mode), once
// the queue has drained the module holds what the window shows, every
// message is well-formed and every note has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingInService.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/FakeClock.h"
#include "support/ModuleMatch.h"
#include "support/OdOffsets.h"
#include "support/ScriptedModule.h"

namespace gsod {
namespace {

using Op = RecordingOutService::Op;

constexpr int kActionsPerSeed = 10000;
constexpr std::int64_t kDrainLimitMs = 24LL * 3600 * 1000;
constexpr std::int64_t kUsPerMs = 1000;
// The input's sources: the module's MIDI OUT and a keyboard (both reach
// the one recording input), or none.
const std::string kSources[] = {"Module:out", "Keys:out", ""};
constexpr ThruMode kThruModes[] = {ThruMode::Part, ThruMode::AsIs, ThruMode::Off};
// What the keyboard sends besides notes: controllers that leave the tone
// alone (bank select, the map and pan are the window's).
constexpr std::uint8_t kKeyboardControllers[] = {1, 7, 11, 64, 71, 74, 91, 93};
constexpr std::uint8_t kNoteOn = 0x90, kNoteOff = 0x80, kControlChange = 0xB0, kPitchBend = 0xE0;
constexpr int kChannels = 16, kDataValues = 128;
// Seeds that once failed stay here as regression cases.
constexpr unsigned kRegressionSeeds[] = {1, 2, 3, 3178191048u, 2063664297u, 3854293356u, 3786051950u};
constexpr int kPlayKeyCodes[] = {'A', 'W', 'S', 'E', 'D', 'F', 'T', 'G', 'Y', 'H', 'U', 'J', 'K'};

struct BoxCloser : EditorObserver {
  std::vector<std::string> shown;
  int open = 0;
  void showMessage(const std::string& text) override {
    shown.push_back(text);
    ++open;
  }
};

class RandomUser {
 public:
  explicit RandomUser(unsigned seed) : rng_(seed) {
    editor_.setObserver(&boxes_);
    editor_.input().setService(&in_);
    editor_.input().choose(kSources[0]);
    EditorSettings saved;
    editor_.startUp(saved, {});
  }

  void act() {
    switch (pick(26)) {
      case 0: case 1: case 2: {
        const std::uint8_t offset = od::kRows[static_cast<std::size_t>(pick(od::kRows.size()))];
        editor_.setParameter(offset, pick(rangeOf(offset)));
        break;
      }
      case 3: editor_.setAssigned(pick(2) == 1); break;
      case 4:
        switch (pick(4)) {
          case 0: editor_.setProgram(1 + pick(128)); break;
          case 1: editor_.setBank(pick(128)); break;
          case 2: editor_.setToneMap(1 + pick(4)); break;
          default: editor_.setSourcePan(pick(128)); break;
        }
        break;
      case 5: editor_.keyDown(playKey(), pick(4) == 0); break;
      case 6: editor_.keyUp(playKey(), pick(8) == 0); break;
      case 7: if (pick(20) == 0) editor_.releaseHeldKeys(); break;
      case 8: if (pick(30) == 0) switchDevice(); break;
      case 9: if (pick(60) == 0) vanishOrReturn(); break;
      case 10: closeBoxes(); break;
      case 11: if (pick(2) == 0) editor_.undo(); else editor_.redo(); break;
      case 12:
        if (pick(2) == 0) editor_.beginGesture();
        else editor_.endGesture();
        break;
      case 13:
        if (pick(4) == 0) editor_.sendAll();
        else editor_.switchSlot();
        break;
      case 14: if (pick(4) == 0) editor_.applyPatch(randomPatch()); break;
      case 15:
        if (pick(2) == 0) editor_.keyDown(playKey(), false, true);
        else editor_.keyUp(playKey(), false);
        break;
      case 16:
        if (pick(3) == 0) editor_.input().readBack();
        else if (pick(4) == 0) editor_.input().cancelReadBack();
        break;
      case 17: case 18: {
        // A sequencer's edit reaches the module only through thru.
        const bool panel = pick(2) == 0;
        if (panel ? !in_.isOpen() : editor_.input().thruMode() == ThruMode::Off) break;
        const GsAddress at = randomAddress();
        const std::uint8_t value = randomValueAt();
        arrive(panel ? module_.panelChange(at, value) : test::gsDataSet({at.high(), at.mid(), at.low(), value}));
        break;
      }
      case 19: case 20: keyboardNote(); break;
      case 21: keyboardOther(); break;
      case 22: editor_.selectPart(GsPart(1 + pick(GsPart::kCount))); break;
      case 23:
        if (pick(2) == 0) editor_.input().setThruMode(kThruModes[pick(std::size(kThruModes))]);
        else if (pick(5) == 0) editor_.input().choose(kSources[pick(std::size(kSources))]);
        break;
      case 24: {
        const std::uint8_t offset = od::kRows[static_cast<std::size_t>(pick(od::kRows.size()))];
        if (pick(4) == 0) editor_.input().forgetController(offset);
        else editor_.input().startLearning(offset);
        break;
      }
      default: run(pick(400)); break;
    }
  }

  // Ends the session as a user would: keys up, the device back, the
  // last pick repeated so the module gets the window's state.
  void finish() {
    while (!held_.empty()) keyboardNote();
    editor_.releaseHeldKeys();
    // The window's tone is the selected part's; the model's is part 1's.
    // A part's tone goes out with the first note played on it (another
    // part's map change or a device switch reaches it then): play part 1
    // once, as a user would to hear it.
    editor_.selectPart(od::kPart1);
    editor_.keyDown(kPlayKeyCodes[0], false);
    editor_.keyUp(kPlayKeyCodes[0], false);
    if (vanished_) vanishOrReturn();
    drain();
  }

  // What is wrong, or "" when the module matches the window.
  std::string check() {
    module_.look();
    std::ostringstream problems;
    problems << module_.problems();
    for (unsigned device = 0; device < kDevices; ++device)
      if (!module_.state(device).soundingNotes.empty())
        problems << "notes left sounding on device " << device << "; ";
    problems << test::moduleDiffersFromWindow(module_.state(svc_.openDevice()), editor_);
    return problems.str();
  }

 private:
  static constexpr unsigned kDevices = 3;

  int pick(std::size_t n) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_));
  }
  int playKey() { return kPlayKeyCodes[pick(std::size(kPlayKeyCodes))]; }
  // How many values a row takes: 0 .. max.
  std::size_t rangeOf(std::uint8_t offset) const {
    const EffectSetting* setting = editor_.catalog().param(editor_.effectType(), offset);
    EXPECT_NE(setting, nullptr) << "40 03 " << std::hex << int{offset};
    return setting ? static_cast<std::size_t>(setting->max) + 1 : 1;
  }

  void switchDevice() { editor_.switchDevice(ListPosition{pick(kDevices)}); }

  // What a file or pasted text may set: with or without the type, any
  // of the parameters, with or without the assign.
  PatchContent randomPatch() {
    PatchContent content;
    content.typePresent = pick(2) == 1;
    for (std::uint8_t offset : od::kRows) {
      if (pick(3) != 0) continue;
      content.present[offset] = true;
      content.sound.setValue(offset, pick(rangeOf(offset)));
    }
    content.assignPresent.set(od::kPart1, pick(2) == 1);
    content.sound.setAssigned(od::kPart1, pick(2) == 1);
    return content;
  }

  // Every port goes away (every call fails, as when the MIDI server dies),
  // or they come back and the one open when they went is picked again,
  // as reconnecting does. Its port ends the notes whose ends were lost.
  void vanishOrReturn() {
    vanished_ = !vanished_;
    if (vanished_) {
      deviceAtVanish_ = svc_.openDevice();
      for (Op op : {Op::Open, Op::Short, Op::Prepare, Op::Long})
        svc_.scriptAlways(op, MidiResult::InvalHandle);
      return;
    }
    svc_.clearScripts();
    drain();
    const auto& ports = editor_.devices().ports;
    const auto at = std::find(ports.begin(), ports.end(), PortIndex{static_cast<int>(deviceAtVanish_)});
    editor_.switchDevice(ListPosition{static_cast<int>(at - ports.begin())});
  }

  // A parameter of the effect (with a valid value for the type shown) or
  // a part's assign; the next randomValueAt() is for it.
  GsAddress randomAddress() {
    if (pick(4) == 0) {
      address_ = GsPart(1 + pick(GsPart::kCount)).effectAssignAddress();
      valueRange_ = 2;
    } else {
      const std::uint8_t offset = od::kRows[static_cast<std::size_t>(pick(od::kRows.size()))];
      address_ = test::effectAt(offset);
      valueRange_ = rangeOf(offset);
    }
    return address_;
  }
  std::uint8_t randomValueAt() { return static_cast<std::uint8_t>(pick(valueRange_)); }

  // Bytes arriving at the input, taken at once as the window's loop does.
  void arrive(const std::vector<std::uint8_t>& bytes) {
    if (in_.inject(bytes)) editor_.input().receive();
  }
  // A key struck on a random channel, or one held let go.
  void keyboardNote() {
    if (!held_.empty() && (pick(2) == 0 || held_.size() > kMaxHeld)) {
      const auto key = held_.begin() + pick(held_.size());
      const bool zeroVelocity = pick(2) == 0;
      arrive({static_cast<std::uint8_t>((zeroVelocity ? kNoteOn : kNoteOff) | key->first), key->second,
              static_cast<std::uint8_t>(zeroVelocity ? 0 : 64)});
      held_.erase(key);
      return;
    }
    const std::uint8_t channel = static_cast<std::uint8_t>(pick(kChannels));
    const std::uint8_t note = static_cast<std::uint8_t>(pick(kDataValues));
    if (std::find(held_.begin(), held_.end(), std::pair{channel, note}) != held_.end()) return;
    if (!in_.inject(std::vector<std::uint8_t>{static_cast<std::uint8_t>(kNoteOn | channel), note,
                                              static_cast<std::uint8_t>(1 + pick(kDataValues - 1))}))
      return;
    editor_.input().receive();
    held_.emplace_back(channel, note);
  }
  // A controller (learned ones drive their slider) or a bend, now and then
  // a burst of them.
  void keyboardOther() {
    const std::uint8_t channel = static_cast<std::uint8_t>(pick(kChannels));
    const bool bend = pick(3) == 0;
    const std::uint8_t first = bend ? 0 : kKeyboardControllers[pick(std::size(kKeyboardControllers))];
    for (int i = pick(2) == 0 ? 1 : pick(20); i > 0; --i) {
      arrive({static_cast<std::uint8_t>((bend ? kPitchBend : kControlChange) | channel),
              static_cast<std::uint8_t>(bend ? pick(kDataValues) : first),
              static_cast<std::uint8_t>(pick(kDataValues))});
      run(pick(20));
    }
  }

  bool run(std::optional<std::int64_t> ms) {
    return module_.run(editor_.queue(), [this] { editor_.input().receive(); }, ms ? *ms : kDrainLimitMs, !ms);
  }

  void closeBoxes() {
    for (; boxes_.open > 0; --boxes_.open) editor_.messageClosed();
  }

  void drain() {
    for (int guard = 0; guard < 1000; ++guard) {
      // Random use queues faster than the classic waits send: ten thousand
      // actions can leave many minutes of sends behind.
      ASSERT_TRUE(run(std::nullopt)) << "the queue did not drain";
      if (boxes_.open == 0) return;
      closeBoxes();
    }
    FAIL() << "the queue never drained";
  }

  static constexpr std::size_t kMaxHeld = 10;

  std::mt19937 rng_;
  test::FakeClock clock_;
  RecordingOutService svc_{RecordingOptions{{"Synth A", "Synth B", "Synth C"}}, clock_.fn()};
  RecordingInService in_{RecordingInOptions{.ports = {kSources[0], kSources[1]}}};
  test::ScriptedModule module_{svc_, in_, clock_, rng_};
  Editor editor_{svc_, clock_.fn()};
  BoxCloser boxes_;
  // Keys the keyboard holds down, by channel and note.
  std::vector<std::pair<std::uint8_t, std::uint8_t>> held_;
  GsAddress address_;
  std::size_t valueRange_ = 1;
  bool vanished_ = false;
  unsigned deviceAtVanish_ = 0;
};

std::vector<unsigned> seedsToRun() {
  std::vector<unsigned> seeds(std::begin(kRegressionSeeds), std::end(kRegressionSeeds));
  // GSOD_MODEL_SEEDS=N adds N fresh seeds, for long runs by hand.
  if (const char* extra = std::getenv("GSOD_MODEL_SEEDS")) {
    std::random_device fresh;
    for (int i = std::atoi(extra); i > 0; --i) seeds.push_back(fresh());
  }
  return seeds;
}

TEST(EditorModel, ModuleMatchesTheWindowAfterLongRandomUse) {
  for (unsigned seed : seedsToRun()) {
    RandomUser user(seed);
    for (int i = 0; i < kActionsPerSeed; ++i) user.act();
    user.finish();
    EXPECT_EQ(user.check(), "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace gsod
