// MIDI learn: which input messages a binding takes, the value a knob gives
// a slider, and a burst of a knob's changes as one undo step.
#include "editor/ControllerLearn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "editor/EditHistory.h"
#include "editor/InputBurst.h"
#include "editor/ParameterEditCommand.h"
#include "support/FakeClock.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

constexpr std::uint16_t kOd = 0x1103;
constexpr std::uint16_t kHexaChorus = 0x0140;
constexpr std::uint8_t kHexaHiGain = 0x14;  // 52..76, 64 = 0 dB

const ControllerLearn::Answer kIgnored = ControllerLearn::Ignored{};

InputMessage channelMessage(std::vector<std::uint8_t> bytes) {
  return {InputMessage::Kind::Channel, std::move(bytes)};
}

InputMessage cc(std::uint8_t channel, std::uint8_t controller, std::uint8_t value) {
  return channelMessage({static_cast<std::uint8_t>(0xB0 | channel), controller, value});
}

// Values the edits put, for the history's commands.
struct ValuesTarget : EditTarget {
  std::map<std::uint8_t, int> values;
  void putParameter(std::uint8_t offset, int value) override { values[offset] = value; }
  void putAssign(GsPart, bool) override {}
  void putSound(const EffectSound&) override {}
  void takeSound(const EffectSound&) override {}
  void swapSlots() override {}
  void putOtherSlot(const EffectSound&) override {}
  void emptyOtherSlot() override {}
};

struct ControllerLearnTest : ::testing::Test {
  test::FakeClock clock;
  ValuesTarget target;
  EditHistory history{target};
  ControllerLearn learn{clock.fn(), [this] { return history.newGestureNumber(); }};

  ControllerLearn::Answer teach(std::uint16_t type, std::uint8_t offset, InputMessage message) {
    learn.startLearning(type, offset);
    return learn.offer(message, type);
  }

  // A knob's change at `ms`, applied as the editor would.
  void turn(std::uint8_t controller, std::uint8_t value, std::int64_t ms) {
    clock.nowUs = ms * 1000;
    const ControllerLearn::Answer answer = learn.offer(cc(0, controller, value), kOd);
    const auto* drive = std::get_if<ControllerLearn::Drive>(&answer);
    ASSERT_NE(drive, nullptr) << "cc" << int{controller} << " at " << ms << " ms";
    push(drive->offset, drive->value, drive->gesture);
  }
  void drag(std::uint8_t offset, int value) {
    history.beginGesture();
    push(offset, value, history.gesture());
    history.endGesture();
  }
  void push(std::uint8_t offset, int value, int gesture) {
    history.push(std::make_unique<ParameterEditCommand>(offset, target.values[offset], value, gesture));
  }
};

using ControllerLearnBinding = ControllerLearnTest;

TEST_F(ControllerLearnBinding, TheWaitingSliderTakesTheNextControlChange) {
  learn.startLearning(kOd, od::Level);
  ASSERT_EQ(learn.learning(), (LearnedSlider{kOd, od::Level}));
  // What is not a knob leaves the slider waiting.
  EXPECT_EQ(learn.offer(channelMessage({0x90, 60, 100}), kOd), kIgnored);
  EXPECT_EQ(learn.offer(cc(0, 123, 0), kOd), kIgnored);
  EXPECT_TRUE(learn.learning().has_value());

  const ControllerBinding expected{{kOd, od::Level}, {2, 74}};
  EXPECT_EQ(learn.offer(cc(2, 74, 5), kHexaChorus),
            ControllerLearn::Answer{ControllerLearn::Learned{expected}})
      << "learnt whatever type is shown";
  EXPECT_FALSE(learn.learning().has_value());
  EXPECT_EQ(learn.bindingFor(kOd, od::Level), (LearnedController{2, 74}));
  EXPECT_EQ(learn.bindings(), std::vector<ControllerBinding>{expected});
  const ControllerLearn::Answer answer = learn.offer(cc(2, 74, 99), kOd);
  const auto* drive = std::get_if<ControllerLearn::Drive>(&answer);
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->offset, od::Level);
  EXPECT_EQ(drive->value, 99);
  EXPECT_NE(drive->gesture, 0);

  learn.startLearning(kOd, od::Od1Drive);
  learn.cancelLearning();
  EXPECT_FALSE(learn.learning().has_value());
  EXPECT_FALSE(std::holds_alternative<ControllerLearn::Learned>(learn.offer(cc(2, 75, 0), kOd)));

  learn.startLearning(0x7F7F, od::Level);
  EXPECT_FALSE(learn.learning().has_value()) << "no such type";
  learn.startLearning(kOd, 0x07);
  EXPECT_FALSE(learn.learning().has_value()) << "OD1/OD2 has no setting at 07";
}

TEST_F(ControllerLearnBinding, OnlyTheBoundControllerDrivesItsTypesSlider) {
  teach(kOd, od::ToReverb, cc(0, 74, 0));
  const struct {
    const char* what;
    InputMessage message;
    std::uint16_t shownType = kOd;
  } ignored[] = {
      {"another type shows the same common setting", cc(0, 74, 64), kHexaChorus},
      {"another channel", cc(1, 74, 64)},
      {"another controller", cc(0, 75, 64)},
      {"a channel mode message", cc(0, 120, 0)},
      {"note on with the controller's number", channelMessage({0x90, 74, 64})},
      {"aftertouch", channelMessage({0xD0, 64})},
      {"bend", channelMessage({0xE0, 0, 64})},
      {"exclusive", {InputMessage::Kind::SysEx, {0xF0, 0xB0, 74, 64, 0xF7}}},
      {"dropped bytes of a control change",
       {InputMessage::Kind::Dropped, {0xB0, 74}, InputMessage::DropReason::Incomplete, 2}},
  };
  for (const auto& c : ignored)
    EXPECT_EQ(learn.offer(c.message, c.shownType), kIgnored)
        << c.what;

  // The other type's slider at the same offset is a slider of its own.
  teach(kHexaChorus, od::ToReverb, cc(0, 75, 0));
  EXPECT_TRUE(std::holds_alternative<ControllerLearn::Drive>(learn.offer(cc(0, 74, 1), kOd)));
  EXPECT_TRUE(std::holds_alternative<ControllerLearn::Drive>(learn.offer(cc(0, 75, 1), kHexaChorus)));
  EXPECT_EQ(learn.offer(cc(0, 75, 1), kOd), kIgnored);
}

TEST_F(ControllerLearnBinding, LearningAgainReplacesBothWaysAndForgettingUnbinds) {
  const LearnedController cc74{0, 74}, cc75{0, 75};
  const struct {
    const char* what;
    std::vector<std::pair<LearnedSlider, LearnedController>> taught;
    std::vector<ControllerBinding> after;  // by slider
  } cases[] = {
      {"the controller moves to the other slider",
       {{{kOd, od::Level}, cc74}, {{kOd, od::Od1Drive}, cc74}},
       {{{kOd, od::Od1Drive}, cc74}}},
      {"the slider takes the new controller",
       {{{kOd, od::Level}, cc74}, {{kOd, od::Level}, cc75}},
       {{{kOd, od::Level}, cc75}}},
      {"both at once",
       {{{kOd, od::Level}, cc74}, {{kOd, od::Od1Drive}, cc75}, {{kOd, od::Level}, cc75}},
       {{{kOd, od::Level}, cc75}}},
      {"the same offset of two types",
       {{{kOd, od::Level}, cc74}, {{kHexaChorus, od::Level}, cc75}},
       {{{kHexaChorus, od::Level}, cc75}, {{kOd, od::Level}, cc74}}},
  };
  for (const auto& c : cases) {
    learn.setBindings({});
    for (const auto& [slider, controller] : c.taught)
      teach(slider.type, slider.offset, cc(controller.channel, controller.controller, 0));
    EXPECT_EQ(learn.bindings(), c.after) << c.what;
    // Each controller drives its slider, with that slider's type shown, and nothing else.
    for (const LearnedController& controller : {cc74, cc75}) {
      const auto bound = std::find_if(c.after.begin(), c.after.end(), [&](const ControllerBinding& b) {
        return b.controller == controller;
      });
      for (std::uint16_t shown : {kOd, kHexaChorus}) {
        const ControllerLearn::Answer answer =
            learn.offer(cc(controller.channel, controller.controller, 0), shown);
        const auto* drive = std::get_if<ControllerLearn::Drive>(&answer);
        if (bound != c.after.end() && bound->slider.type == shown) {
          ASSERT_NE(drive, nullptr) << c.what << ", cc" << int{controller.controller};
          EXPECT_EQ(drive->offset, bound->slider.offset) << c.what;
        } else {
          EXPECT_EQ(answer, kIgnored) << c.what << ", cc" << int{controller.controller};
        }
      }
    }
  }

  learn.forget(kHexaChorus, od::Level);
  EXPECT_FALSE(learn.bindingFor(kHexaChorus, od::Level).has_value());
  EXPECT_EQ(learn.offer(cc(0, 75, 0), kHexaChorus), kIgnored);
  EXPECT_EQ(learn.bindingFor(kOd, od::Level), cc74) << "the other type's slider keeps its own";
}

TEST_F(ControllerLearnBinding, SetBindingsLetsTheLaterWinAndDropsWhatCannotBe) {
  learn.setBindings({
      {{kOd, od::Level}, {0, 1}},
      {{kOd, od::Level}, {0, 2}},        // the slider again
      {{kOd, od::Od1Drive}, {0, 3}},
      {{kOd, od::Od1Amp}, {0, 3}},       // the controller again
      {{0x7F7F, od::Level}, {0, 4}},     // no such type
      {{kOd, 0x07}, {0, 5}},             // no such setting
      {{kOd, od::Od2Drive}, {16, 6}},    // no such channel
      {{kOd, od::Od2Level}, {0, 121}},   // a channel mode message
  });
  EXPECT_EQ(learn.bindings(), (std::vector<ControllerBinding>{{{kOd, od::Od1Amp}, {0, 3}},
                                                              {{kOd, od::Level}, {0, 2}}}));
}

TEST(ControllerLearnScale, EndsExactAndRoundsToNearest) {
  const struct {
    int min, max;
    std::vector<std::pair<int, int>> points;  // controller value, setting value
  } cases[] = {
      {0, 127, {{0, 0}, {1, 1}, {64, 64}, {126, 126}, {127, 127}}},
      {0, 1, {{0, 0}, {63, 0}, {64, 1}, {127, 1}}},
      {0, 10, {{0, 0}, {6, 0}, {7, 1}, {63, 5}, {64, 5}, {120, 9}, {121, 10}, {127, 10}}},
      {1, 8, {{0, 1}, {9, 1}, {10, 2}, {64, 5}, {118, 8}, {127, 8}}},
      // The dB rows: 0 dB (40h) sits at the knob's middle.
      {0x34, 0x4C, {{0, 0x34}, {2, 0x34}, {3, 0x35}, {63, 0x40}, {64, 0x40}, {127, 0x4C}}},
      {15, 113, {{0, 15}, {64, 64}, {127, 113}}},
  };
  for (const auto& c : cases) {
    EffectSetting setting;
    setting.min = c.min;
    setting.max = c.max;
    for (const auto& [in, out] : c.points)
      EXPECT_EQ(ControllerLearn::toRange(static_cast<std::uint8_t>(in), setting), out)
          << c.min << ".." << c.max << " at " << in;
    // Every value of the range can be reached, in order.
    int last = c.min;
    for (int in = 0; in <= 127; ++in) {
      const int out = ControllerLearn::toRange(static_cast<std::uint8_t>(in), setting);
      EXPECT_TRUE(out == last || out == last + 1) << c.min << ".." << c.max << " at " << in;
      last = out;
    }
    EXPECT_EQ(last, c.max);
  }
}

TEST_F(ControllerLearnBinding, DriveTakesTheSlidersOwnRange) {
  teach(kHexaChorus, kHexaHiGain, cc(0, 20, 0));
  const struct {
    std::uint8_t in;
    int out;
  } cases[] = {{0, 52}, {64, 64}, {127, 76}};
  for (const auto& c : cases) {
    const ControllerLearn::Answer answer = learn.offer(cc(0, 20, c.in), kHexaChorus);
    const auto* drive = std::get_if<ControllerLearn::Drive>(&answer);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->value, c.out) << int{c.in};
  }
}

using ControllerLearnBurst = ControllerLearnTest;

TEST_F(ControllerLearnBurst, ChangesLessThanTheGapApartAreOneUndoStep) {
  teach(kOd, od::Level, cc(0, 74, 0));
  teach(kOd, od::Od1Drive, cc(0, 75, 0));
  target.values[od::Level] = 100;
  const std::int64_t gap = kInputBurstGapUs / SendQueue::kUsPerMs;
  const struct {
    const char* what;
    std::vector<std::pair<std::uint8_t, std::int64_t>> turns;  // controller, ms
    std::size_t steps;
  } cases[] = {
      {"a steady turn", {{74, 0}, {74, gap - 1}, {74, 2 * gap - 2}, {74, 3 * gap - 3}}, 1},
      {"a pause of the gap", {{74, 0}, {74, gap - 1}, {74, 2 * gap - 1}}, 2},
      {"another knob between", {{74, 0}, {75, 10}, {74, 20}}, 3},
  };
  for (const auto& c : cases) {
    const std::size_t before = history.undoCount();
    const std::int64_t start = clock.ms();
    std::uint8_t value = 0;
    for (const auto& [controller, ms] : c.turns) turn(controller, ++value, start + ms);
    EXPECT_EQ(history.undoCount() - before, c.steps) << c.what;
    EXPECT_EQ(history.gesture(), 0) << c.what << ": a burst opens no gesture";
    clock.nowUs += 10 * gap * 1000;
  }
  while (history.undo()) {}
  EXPECT_EQ(target.values[od::Level], 100);
}

TEST_F(ControllerLearnBurst, TheUsersDragInABurstStaysItsOwnStep) {
  teach(kOd, od::Level, cc(0, 74, 0));
  target.values[od::Level] = 100;
  turn(74, 10, 0);
  turn(74, 20, 50);
  drag(od::Level, 60);
  drag(od::Level, 70);  // a second drag is a step of its own as well
  turn(74, 30, 100);
  turn(74, 40, 150);
  ASSERT_EQ(history.undoCount(), 4u);
  const int expected[] = {70, 60, 20, 100};
  for (int value : expected) {
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(target.values[od::Level], value);
  }
}

}  // namespace
}  // namespace gsod
