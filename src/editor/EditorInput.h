#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/ControllerLearn.h"
#include "editor/EditCommand.h"
#include "editor/EditHistory.h"
#include "editor/EditorObserver.h"
#include "editor/EffectFollower.h"
#include "editor/InputConnection.h"
#include "editor/ModuleReader.h"
#include "editor/SoundModel.h"
#include "editor/ThruLane.h"
#include "editor/ThruSender.h"
#include "midi/ThruMode.h"
#include "editor/WireMonitor.h"
#include "effect/EffectCatalog.h"
#include "gs/GsPart.h"
#include "gs/GsSysEx.h"
#include "midi/MidiInService.h"
#include "midi/MidiPort.h"
#include "midi/SendQueue.h"

namespace gsod {

// The editor's input side: the source listened to, and what is done with
// what arrives there. It works on the editor's queue, port, monitor and
// sound; the rest of the editor it reaches through Host.
//
// Operations:
//   setService(s)          listen at all (without it the editor only talks);
//   choose(name)           the source listened to, "" none; in queue order,
//                          after the port's open at start-up.
//   refresh()              ports came or went: the chosen source is looked
//                          for again, and status() says whether it went.
//   receive()              what arrived: to the monitor; replies to a
//                          read-back; effect messages and a GS reset
//                          followed into the window (one step per burst).
//                          A followed message reaches the module once: by
//                          thru, or (thru off) straight from its sender,
//                          with only what a message of ours still waiting
//                          would overwrite sent again after it.
//   readBack()             reads the effect back from the module (RQ1, one
//                          request at a time, the effect block in one),
//                          then shows it as one step without sending it,
//                          and says on the status line how long it took;
//                          all or nothing.
//   cancelReadBack()       stops a read-back; nothing changes.
//   setThruMode(mode)      what reaches the output of what arrives: moved
//                          to the selected part's channel, as it is, or
//                          nothing; notes thru started end first when the
//                          input, the output or the mode changes. Input
//                          lost to a flood, and exclusive messages thru
//                          had no room for, show in the monitor and as a
//                          note on the status line.
//   startLearning(offset)  the next control change arriving binds to that
//                          slider of the type shown; a bound controller
//                          then moves it like a drag (a burst is one step).
class EditorInput {
 public:
  // What the input side needs of the editor that owns it.
  class Host {
   public:
    virtual ~Host() = default;
    // The part thru moves channel messages to.
    virtual GsPart selectedPart() const = 0;
    // The type shown, whose settings learn and follow set.
    virtual const EffectType& effectType() const = 0;
    // Runs and keeps an edit, then tells the view.
    virtual void edit(std::unique_ptr<EditCommand> command) = 0;
    // A parameter change of the numbered gesture (0: none).
    virtual void setParameterInGesture(std::uint8_t offset, int value, int gesture) = 0;
    // A GS reset reached the module: every part's tone is the reset's.
    virtual void tonesReset() = 0;
    virtual EditorObserver* observer() const = 0;
  };

  EditorInput(SendQueue& queue, MidiPort& port, WireMonitor& monitor, SoundModel& model,
              EditHistory& history, Host& host);
  EditorInput(const EditorInput&) = delete;
  EditorInput& operator=(const EditorInput&) = delete;

  void setService(MidiInService* service);
  bool hasService() const { return connection_ != nullptr; }
  // Sources as last listed; empty without an input service.
  std::vector<std::string> names() const;
  // "" when nothing is listened to.
  std::string chosen() const;
  void choose(const std::string& name);
  // The chosen source is open, so the module's replies can arrive.
  bool listening() const { return connection_ && connection_->isOpen(); }
  void refresh();
  // "" while the chosen input is there or was never chosen.
  const std::string& status() const { return status_; }
  // Takes what arrived at the input and acts on it; call on the editor's
  // thread after the service's arrival notifier fired.
  void receive();
  // The one way a drop or a loss on the input side (bytes lost to a flood,
  // a message cut short, one thru had no room for) reaches the user: the
  // status line, through EditorObserver::statusNote. The monitor keeps
  // its own line for each.
  void reportDrop(const std::string& text);
  // Off: effect messages arriving change nothing in the window.
  void setFollow(bool on) { follow_ = on; }

  void readBack();
  void cancelReadBack() { reader_.cancel(); }
  bool readingBack() const { return reader_.busy(); }
  ModuleReader::Progress readBackProgress() const { return reader_.progress(); }

  void setThruMode(ThruMode mode);
  ThruMode thruMode() const { return thruMode_; }
  // Ends every note thru started, on the port open now.
  void endThru();

  void startLearning(std::uint8_t offset);
  void cancelLearning();
  bool learning(std::uint8_t offset) const;
  // The slider waiting for its knob, of whichever type.
  const std::optional<LearnedSlider>& learningSlider() const { return learn_.learning(); }
  // Until the wait for a knob runs out; the view wakes expireLearning() then.
  std::int64_t learningLeftMs() const { return learn_.learningLeftMs(); }
  // Stops a wait that has run out, and says so.
  void expireLearning();
  void forgetController(std::uint8_t offset);
  // The controller bound to that slider of the type shown.
  std::optional<LearnedController> controllerFor(std::uint8_t offset) const {
    return learn_.bindingFor(host_.effectType().code, offset);
  }
  std::vector<ControllerBinding> learnedControllers() const { return learn_.bindings(); }
  void setLearnedControllers(const std::vector<ControllerBinding>& bindings) { learn_.setBindings(bindings); }

 private:
  void handleIncoming(const InputMessage& message);
  // An exclusive message from the input: a reply, followed, passed on.
  void handleExclusive(const InputMessage& message);
  // What the module was told from the input, taken into the window;
  // thruPassed: thru took the message on (false when it dropped it).
  void follow(const EffectFollower::Verdict& verdict, bool thruPassed);
  void readBackFinished(const ModuleReader::Result& result);
  // A control change for MIDI learn: true when learn took it.
  bool learnFrom(const InputMessage& message);
  // Tells the view that the source list or the input's status changed.
  void inputsChanged();
  void learningChanged();

  SendQueue& queue_;
  MidiPort& port_;
  WireMonitor& monitor_;
  SoundModel& model_;
  Host& host_;
  std::unique_ptr<InputConnection> connection_;
  ModuleReader reader_;
  // The sound shown when the read-back began: a change meanwhile (an edit,
  // a followed message) would be undone by the older values read.
  EffectSound soundAtReadStart_;
  ThruLane thru_;
  ThruSender thruSender_;
  ThruMode thruMode_ = ThruMode::Part;
  ControllerLearn learn_;
  std::string status_;
  bool follow_ = true;
  EffectFollower follower_;
};

}  // namespace gsod
