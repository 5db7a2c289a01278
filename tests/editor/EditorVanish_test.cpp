// A port that goes away in the middle of a device switch or a send-all and
// comes back: the user's edits meanwhile are kept, no box is shown per
// failed send, and the module that returns holds what the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/CallLog.h"
#include "support/ConnectionObserver.h"
#include "support/FakeClock.h"
#include "support/GsModuleModel.h"
#include "support/ModuleMatch.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using Op = RecordingOutService::Op;
using V = std::vector<std::string>;

enum class Interrupted { Switch, SendAll };

struct VanishCase {
  const char* name;
  Interrupted what;
  int vanishAfterMs;  // into the interrupted sequence
  bool sendsFail;     // as a removed device does; else sends go nowhere, as
                      // when a JACK peer leaves our port unconnected
};

using Seen = test::ConnectionObserver;

class VanishMidway : public ::testing::TestWithParam<VanishCase> {
 protected:
  VanishMidway() {
    seen_.editor = &editor_;
    editor_.setObserver(&seen_);
    editor_.startUp(EditorSettings{}, "");  // opens "Synth A"
    run();
    // A sound that differs from the type's defaults in every kind of value.
    editor_.setParameter(od::Od1Drive, 90);
    editor_.setAssigned(true);
    editor_.setProgram(5);
    run();
    svc_.clearLog();
  }
  ~VanishMidway() override { editor_.setObserver(nullptr); }

  void run() { ASSERT_TRUE(test::runQueueToEnd(editor_.queue(), clock_)); }
  void list(V names) {
    std::vector<std::optional<std::string>> devices(names.begin(), names.end());
    svc_.setDevices(std::move(devices));
    editor_.refreshDevices();
  }
  // The module behind the port as the last successful open left it.
  test::GsModuleState moduleSinceLastOpen() {
    const auto& calls = svc_.calls();
    auto open = std::find_if(calls.rbegin(), calls.rend(), [](const auto& c) {
      return c.op == Op::Open && c.result == MidiResult::NoError;
    });
    EXPECT_NE(open, calls.rend()) << "the port was never reopened";
    test::GsModuleModel module;
    for (auto c = open.base(); c != calls.end(); ++c) {
      if ((c->op == Op::Short || c->op == Op::Long) && c->result == MidiResult::NoError) {
        EXPECT_EQ(module.receive(c->deviceId, c->bytes), "") << test::hex(c->bytes);
      }
    }
    return module.state(svc_.openDevice());
  }

  test::FakeClock clock_;
  RecordingOutService svc_{RecordingOptions{{"Synth A", "Synth B"}}, clock_.fn()};
  Editor editor_{svc_, clock_.fn()};
  Seen seen_;
};

TEST_P(VanishMidway, ReturningModuleHoldsTheWindowsState) {
  const VanishCase& c = GetParam();
  const bool isSwitch = c.what == Interrupted::Switch;
  const std::string port = isSwitch ? "Synth B" : "Synth A";
  if (isSwitch) editor_.switchDevice(ListPosition{1});
  else editor_.sendAll();
  test::runQueueFor(editor_.queue(), clock_, c.vanishAfterMs);

  list({isSwitch ? "Synth A" : "Synth B"});
  if (c.sendsFail)
    for (Op op : {Op::Open, Op::Short, Op::Prepare, Op::Long})
      svc_.scriptAlways(op, MidiResult::InvalHandle);
  editor_.setParameter(od::Level, 100);  // edited while the port is gone
  editor_.setParameter(od::Od1Drive, 30);
  run();
  EXPECT_EQ(seen_.statuses, V{"MIDI port gone: " + port});
  EXPECT_LE(seen_.boxes.size(), 1u) << "at most the send that found the port gone";
  EXPECT_EQ(editor_.sound().value(od::Level), 100);

  svc_.clearScripts();
  list({"Synth A", "Synth B"});
  run();
  EXPECT_EQ(seen_.statuses.back(), "MIDI port back and reopened: " + port);
  EXPECT_EQ(svc_.openDevice(), isSwitch ? 1u : 0u);
  EXPECT_EQ(test::moduleDiffersFromWindow(moduleSinceLastOpen(), editor_), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VanishMidway,
    ::testing::Values(VanishCase{"SwitchAtOpen", Interrupted::Switch, 0, true},
                      VanishCase{"SwitchAfterReset", Interrupted::Switch, 100, true},
                      VanishCase{"SwitchAfterType", Interrupted::Switch, 1550, true},
                      VanishCase{"SwitchInTheChangedValues", Interrupted::Switch, 1720, true},
                      VanishCase{"SwitchSendsGoNowhere", Interrupted::Switch, 1550, false},
                      VanishCase{"SendAllAtType", Interrupted::SendAll, 0, true},
                      VanishCase{"SendAllInTheParameters", Interrupted::SendAll, 400, true},
                      VanishCase{"SendAllSendsGoNowhere", Interrupted::SendAll, 400, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gsod
