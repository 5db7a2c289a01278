// A port that goes away in the middle of a device switch or a send-all and
// comes back: the user's edits meanwhile are kept, no box is shown per
// failed send, and the module that returns holds what the window shows.
// A service that tells the loss (JACK) has the status say it at once,
// before the queue reads the list, also when the port is back by then;
// nothing goes out as sent meanwhile.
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
// How the loss shows: the port leaves the list and sends fail (a removed
// device), it leaves the list and sends go nowhere (a service that cannot
// tell), or the service tells at once and the list never changes (a peer
// restarted under its name before the list is read).
enum class Loss { Unlisted, UnlistedSilent, Told };

struct VanishCase {
  const char* name;
  Interrupted what;
  int vanishAfterMs;  // into the interrupted sequence
  Loss loss;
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

  const std::size_t lostAt = svc_.calls().size();
  if (c.loss == Loss::Told) {
    svc_.setPeerGone(true);
    editor_.refreshDevices();
    EXPECT_EQ(seen_.statuses, V{"MIDI port gone: " + port}) << "said before the queue runs on";
  } else {
    list({isSwitch ? "Synth A" : "Synth B"});
  }
  if (c.loss == Loss::Unlisted)
    for (Op op : {Op::Open, Op::Short, Op::Prepare, Op::Long})
      svc_.scriptAlways(op, MidiResult::InvalHandle);
  editor_.setParameter(od::Level, 100);  // edited while the port is gone
  editor_.setParameter(od::Od1Drive, 30);
  run();
  EXPECT_EQ(seen_.statuses.front(), "MIDI port gone: " + port);
  EXPECT_LE(seen_.boxes.size(), c.loss == Loss::Told ? 0u : 1u)
      << "at most the send that found the port gone";
  EXPECT_EQ(editor_.sound().value(od::Level), 100);
  if (c.loss == Loss::Told) {
    EXPECT_EQ(seen_.statuses.back(), "MIDI port back and reopened: " + port)
        << "the port listed under its name is another: reopened";
    const auto& calls = svc_.calls();
    for (std::size_t i = lostAt; i < calls.size() && calls[i].op != Op::Open; ++i) {
      const bool send = calls[i].op == Op::Short || calls[i].op == Op::Long;
      EXPECT_FALSE(send && calls[i].result == MidiResult::NoError)
          << test::hex(calls[i].bytes) << " went out as sent to a port known gone";
    }
  }

  svc_.clearScripts();
  list({"Synth A", "Synth B"});
  run();
  EXPECT_EQ(seen_.statuses.back(), "MIDI port back and reopened: " + port);
  EXPECT_EQ(svc_.openDevice(), isSwitch ? 1u : 0u);
  EXPECT_EQ(test::moduleDiffersFromWindow(moduleSinceLastOpen(), editor_), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VanishMidway,
    ::testing::Values(VanishCase{"SwitchAtOpen", Interrupted::Switch, 0, Loss::Unlisted},
                      VanishCase{"SwitchAfterReset", Interrupted::Switch, 100, Loss::Unlisted},
                      VanishCase{"SwitchAfterType", Interrupted::Switch, 1550, Loss::Unlisted},
                      VanishCase{"SwitchInTheChangedValues", Interrupted::Switch, 1720, Loss::Unlisted},
                      VanishCase{"SwitchSendsGoNowhere", Interrupted::Switch, 1550, Loss::UnlistedSilent},
                      VanishCase{"SwitchBackAtOnce", Interrupted::Switch, 1720, Loss::Told},
                      VanishCase{"SendAllAtType", Interrupted::SendAll, 0, Loss::Unlisted},
                      VanishCase{"SendAllInTheParameters", Interrupted::SendAll, 400, Loss::Unlisted},
                      VanishCase{"SendAllSendsGoNowhere", Interrupted::SendAll, 400, Loss::UnlistedSilent},
                      VanishCase{"SendAllBackAtOnce", Interrupted::SendAll, 400, Loss::Told},
                      VanishCase{"IdleBackAtOnce", Interrupted::SendAll, 20000, Loss::Told}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gsod
