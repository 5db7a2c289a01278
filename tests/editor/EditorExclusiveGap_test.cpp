// Every exclusive message keeps the pacing's distance from the one before,
// whatever path queued the two: under each profile, each way the sound
// changes at once, a read-back's request and a message passed by thru,
// the gaps on the recording port are never shorter. A file or paste
// that changes nothing sends nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingInService.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/HexBytes.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

constexpr std::int64_t kUsPerMs = 1000;
constexpr const char* kInput = "Keys:out";

struct Profile {
  const char* name;
  PacingProfile pacing;
  int gapMs;  // the closest its own waits put two exclusive messages
};

// Custom waits where a parameter's own waits are shorter than an assign's
// and its wait after is shorter still: an assign after a parameter must
// still keep the 20 ms a parameter keeps from the next.
const Profile kProfiles[] = {
    {"classic", PacingProfile::classic(), 100},
    {"module", PacingProfile::module(), 40},
    {"custom", PacingProfile{30, 60, 15, 5, 500, 50, 0, 0}, 20},
};

struct Fixture {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  RecordingInService in{RecordingInOptions{.ports = {kInput}}};
  Editor editor{svc, clock.fn()};

  void run() { ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock)); }
  void arrive(std::string_view hex) {
    ASSERT_TRUE(in.inject(test::hexBytes(hex)));
    editor.input().receive();
  }
};

// A patch file or pasted text: drive and level, with or without the type.
PatchContent patch(bool typePresent, GsPart assigned) {
  PatchContent content;
  content.typePresent = typePresent;
  for (std::uint8_t offset : {od::Od1Drive, od::Od1Level}) content.present[offset] = true;
  content.sound.setValue(od::Od1Drive, 80);
  content.sound.setValue(od::Od1Level, 10);
  content.assignPresent.set(assigned, true);
  content.sound.setAssigned(assigned, true);
  return content;
}

struct Path {
  const char* name;
  std::function<void(Fixture&)> act;
};

const Path kPaths[] = {
    {"open", [](Fixture& f) { f.editor.applyPatch(patch(true, od::kPart1)); }},
    {"paste", [](Fixture& f) { f.editor.applyPatch(patch(false, GsPart(3))); }},
    {"ab_switch",
     [](Fixture& f) {
       f.editor.switchSlot();  // to B, then B gets its own drive and part 2
       f.editor.setParameter(od::Od1Drive, 80);
       f.editor.setPartAssigned(GsPart(2), true);
       f.run();
       f.editor.switchSlot();  // back to A: drive, then part 2's assign
     }},
    {"send_all",
     [](Fixture& f) {
       f.editor.setAssigned(true);
       f.editor.sendAll();
     }},
    {"thru",
     [](Fixture& f) {
       f.editor.setParameter(od::Od1Drive, 80);
       test::runQueueFor(f.editor.queue(), f.clock, 1);
       f.arrive("F0 41 10 42 12 40 01 30 04 0B F7");  // a sequencer's reverb macro
     }},
    {"read_back",
     [](Fixture& f) {
       f.editor.setParameter(od::Od1Drive, 80);
       f.editor.input().readBack();
     }},
};

// Failures name the case, not its bytes.
void PrintTo(const Profile& profile, std::ostream* out) { *out << profile.name; }
void PrintTo(const Path& path, std::ostream* out) { *out << path.name; }

class ExclusiveGap : public ::testing::TestWithParam<std::tuple<Profile, Path>> {
 protected:
  Fixture f;

  void SetUp() override {
    f.editor.setPacing(std::get<0>(GetParam()).pacing);
    f.editor.input().setService(&f.in);
    f.editor.input().choose(kInput);
    f.editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
    f.run();
    f.svc.clearLog();
  }
};

TEST_P(ExclusiveGap, NoExclusiveMessageFollowsTheOneBeforeSooner) {
  const int gapMs = std::get<0>(GetParam()).gapMs;
  std::get<1>(GetParam()).act(f);
  f.run();
  std::vector<std::int64_t> sentUs;
  for (const auto& c : f.svc.calls())
    if (c.op == RecordingOutService::Op::Long) sentUs.push_back(c.atUs);
  ASSERT_GE(sentUs.size(), 2u) << ::testing::PrintToString(test::schedule(f.svc));
  for (std::size_t i = 1; i < sentUs.size(); ++i)
    EXPECT_GE(sentUs[i] - sentUs[i - 1], gapMs * kUsPerMs)
        << "message " << i << " of:\n"
        << ::testing::PrintToString(test::schedule(f.svc));
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndPaths, ExclusiveGap,
                         ::testing::Combine(::testing::ValuesIn(kProfiles), ::testing::ValuesIn(kPaths)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The module holds the window's sound: a file or text that holds the
// same sends nothing, not even part 1's assign, and is no step.
TEST(UnchangedPatch, SendsNothingAndIsNoStep) {
  for (const bool typePresent : {true, false}) {
    SCOPED_TRACE(typePresent ? "with the type" : "without the type");
    Fixture f;
    f.editor.startUp(EditorSettings{.deviceName = "Synth A"}, {});
    const PatchContent content = patch(typePresent, od::kPart1);
    f.editor.applyPatch(content);
    f.run();
    f.svc.clearLog();
    const std::size_t steps = f.editor.history().undoCount();
    f.editor.applyPatch(content);
    f.run();
    EXPECT_EQ(test::schedule(f.svc), std::vector<std::string>{});
    EXPECT_EQ(f.editor.history().undoCount(), steps);
  }
}

}  // namespace
}  // namespace gsod
