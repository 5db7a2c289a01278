// Long random use of the engine against a model of the module: whatever
// the user does (sliders, undo and redo inside and across gestures, files,
// A/B, send all, shortcuts), once the queue has drained the module holds
// what the window shows, every message is well-formed and every note has
// ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/FakeClock.h"
#include "support/GsModuleModel.h"
#include "support/ModuleMatch.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using Op = RecordingOutService::Op;

constexpr int kActionsPerSeed = 10000;
constexpr std::int64_t kDrainLimitMs = 24LL * 3600 * 1000;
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
    EditorSettings saved;
    editor_.startUp(saved, {});
  }

  void act() {
    switch (pick(18)) {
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
      default: test::runQueueFor(editor_.queue(), clock_, pick(400)); break;
    }
  }

  // Ends the session as a user would: keys up, the device back, the
  // last pick repeated so the module gets the window's state.
  void finish() {
    editor_.releaseHeldKeys();
    if (vanished_) vanishOrReturn();
    drain();
  }

  // What is wrong, or "" when the module matches the window.
  std::string check() {
    test::GsModuleModel model;
    std::ostringstream problems;
    for (const auto& c : svc_.calls()) {
      const bool sent = c.result == MidiResult::NoError;
      if ((c.op == Op::Short || c.op == Op::Long) && sent) {
        const std::string wrong = model.receive(c.deviceId, c.bytes);
        if (!wrong.empty()) problems << wrong << " at " << c.atUs / 1000 << " ms; ";
      }
      // A reset ends the notes the port started, as three-byte note offs.
      if (c.op == Op::Reset && sent)
        for (std::size_t i = 0; i + 3 <= c.bytes.size(); i += 3)
          model.receive(c.deviceId, {c.bytes.begin() + i, c.bytes.begin() + i + 3});
    }
    for (unsigned device = 0; device < kDevices; ++device)
      if (!model.state(device).soundingNotes.empty())
        problems << "notes left sounding on device " << device << "; ";
    problems << test::moduleDiffersFromWindow(model.state(svc_.openDevice()), editor_);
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

  void closeBoxes() {
    for (; boxes_.open > 0; --boxes_.open) editor_.messageClosed();
  }

  void drain() {
    for (int guard = 0; guard < 1000; ++guard) {
      // Random use queues faster than the classic waits send: ten thousand
      // actions can leave many minutes of sends behind.
      ASSERT_TRUE(test::runQueueToEnd(editor_.queue(), clock_, kDrainLimitMs))
          << "the queue did not drain";
      if (boxes_.open == 0) return;
      closeBoxes();
    }
    FAIL() << "the queue never drained";
  }

  std::mt19937 rng_;
  test::FakeClock clock_;
  RecordingOutService svc_{RecordingOptions{{"Synth A", "Synth B", "Synth C"}}, clock_.fn()};
  Editor editor_{svc_, clock_.fn()};
  BoxCloser boxes_;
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
