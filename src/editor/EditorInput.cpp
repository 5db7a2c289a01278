#include "editor/EditorInput.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "editor/ReceivedSoundCommand.h"
#include "gs/GsMessages.h"
#include "text/Translated.h"

namespace gsod {

namespace {

// How often a choice looks whether the service has readied its API.
constexpr int kInputPollMs = 2;
// The texts keep the Editor's context, under which they are translated.
// The input's status, shown when the output has none; %1 is the source.
constexpr const char* kInputGoneText = QT_TRANSLATE_NOOP("Editor", "MIDI input gone: %1");
constexpr const char* kInputBackText = QT_TRANSLATE_NOOP("Editor", "MIDI input back: %1");
constexpr const char* kInputNotOpenedText =
    QT_TRANSLATE_NOOP("Editor", "MIDI input could not be opened: %1");
// A passing note of what thru could not keep.
constexpr const char* kThruDroppedText = QT_TRANSLATE_NOOP(
    "Editor", "Thru falls behind the pacing: exclusive messages dropped (see the monitor)");
// How a read-back ended, when it changed nothing.
constexpr const char* kNoInputText = QT_TRANSLATE_NOOP(
    "Editor", "Choose the MIDI input the module's MIDI OUT is connected to, then read again.");
constexpr const char* kNoReplyText = QT_TRANSLATE_NOOP(
    "Editor", "No reply from the module at %1. Is its MIDI OUT connected to %2?");
constexpr const char* kBadReplyText = QT_TRANSLATE_NOOP(
    "Editor", "The module's reply at %1 is out of range. Nothing was changed.");
constexpr const char* kChangedWhileReadText = QT_TRANSLATE_NOOP(
    "Editor", "The sound changed while it was read. Nothing was taken; read again to take the module's.");
constexpr const char* kUnknownTypeText = QT_TRANSLATE_NOOP(
    "Editor", "The module holds effect type %1, which this program does not describe. Nothing was changed.");
// A read-back taken: %1 settings, %2 seconds with one decimal.
constexpr const char* kReadDoneText = QT_TRANSLATE_NOOP("Editor", "Read %1 settings in %2 s");
constexpr double kUsPerSecond = 1e6;
// The status line's word of input that could not be delivered whole.
constexpr const char* kLostText = QT_TRANSLATE_NOOP("Editor", "Input too fast: %1 bytes lost");
constexpr const char* kDroppedText = QT_TRANSLATE_NOOP("Editor", "Input dropped, %1: %2 bytes");
// The type's two bytes in the effect block, high byte first.
constexpr std::uint8_t kTypeHighOffset = 0;
constexpr std::uint8_t kTypeLowOffset = 1;
constexpr int kTypeByteBits = 8;
constexpr std::uint16_t kLowByteMask = 0x00FF;
constexpr std::uint16_t kHighByteMask = 0xFF00;
// A message arriving that the window cannot show; %1 says why.
constexpr const char* kNotFollowedLineText = QT_TRANSLATE_NOOP("Editor", "not followed: %1");
constexpr const char* kNotFollowedStatusText =
    QT_TRANSLATE_NOOP("Editor", "Not followed: %1. The module may now differ from the window.");

}  // namespace

EditorInput::EditorInput(SendQueue& queue, MidiPort& port, WireMonitor& monitor, SoundModel& model,
                         EditHistory& history, Host& host)
    : queue_(queue),
      port_(port),
      monitor_(monitor),
      model_(model),
      host_(host),
      reader_(port, queue, model.catalog(), [this] { return model_.sender().deviceId(); }),
      thruSender_(port),
      learn_([this] { return queue_.now(); }, [&history] { return history.newGestureNumber(); },
             model.catalog()),
      follower_(model.catalog()) {
  reader_.onFinished = [this](const ModuleReader::Result& result) { readBackFinished(result); };
  reader_.onProgress = [this] {
    if (EditorObserver* observer = host_.observer()) observer->readBackChanged();
  };
  thruSender_.onDropping = [this] { reportDrop(translated("Editor", kThruDroppedText)); };
  thruSender_.onDropped = [this](const ThruSender::Drops& drops) {
    monitor_.recordIncoming(InputMessage{.kind = InputMessage::Kind::Dropped, .bytes = {},
                                         .reason = InputMessage::DropReason::ThruBehind,
                                         .droppedSize = drops.bytes},
                           host_.effectType());
  };
}

void EditorInput::setService(MidiInService* service) {
  connection_ = service ? std::make_unique<InputConnection>(*service) : nullptr;
}

std::vector<std::string> EditorInput::names() const {
  return connection_ ? connection_->names() : std::vector<std::string>{};
}

std::string EditorInput::chosen() const { return connection_ ? connection_->chosen() : std::string{}; }

void EditorInput::choose(const std::string& name) {
  if (!connection_) return;
  // Readying the service may take a while: a step that looks again,
  // never one that blocks.
  // Notes the old input started through thru end with it.
  endThru();
  queue_.enqueue([this, name]() -> SendQueue::StepResult {
    if (!connection_->prepare()) return {kInputPollMs, true, {}};
    const bool failed = connection_->choose(name) != MidiResult::NoError;
    status_ = failed ? withArgs(translated("Editor", kInputNotOpenedText), {name}) : std::string{};
    inputsChanged();
    return {};
  });
}

void EditorInput::refresh() {
  if (!connection_ || !connection_->prepare()) return;
  const std::vector<std::string> before = connection_->names();
  const std::string& name = connection_->chosen();
  switch (connection_->refresh()) {
    case InputConnection::Change::Gone:
      status_ = withArgs(translated("Editor", kInputGoneText), {name});
      break;
    case InputConnection::Change::Back:
      status_ = withArgs(translated("Editor", kInputBackText), {name});
      break;
    case InputConnection::Change::BackNotOpened:
      status_ = withArgs(translated("Editor", kInputNotOpenedText), {name});
      break;
    case InputConnection::Change::None:
      if (before == connection_->names()) return;
      break;
  }
  inputsChanged();
}

void EditorInput::inputsChanged() {
  if (EditorObserver* observer = host_.observer()) {
    observer->devicesChanged();
    observer->connectionChanged();
  }
}

void EditorInput::receive() {
  if (!connection_) return;
  // A flood loses bytes in many pieces: the status line tells their sum.
  std::size_t lost = 0;
  for (const InputMessage& message : connection_->take()) {
    handleIncoming(message);
    if (message.kind != InputMessage::Kind::Dropped) continue;
    if (message.reason == InputMessage::DropReason::Lost)
      lost += message.droppedSize;
    else
      reportDrop(withArgs(translated("Editor", kDroppedText),
                          {WireMonitor::dropReasonText(message.reason), groupedCount(message.droppedSize)}));
  }
  if (lost > 0) reportDrop(withArgs(translated("Editor", kLostText), {groupedCount(lost)}));
}

void EditorInput::reportDrop(const std::string& text) {
  if (EditorObserver* observer = host_.observer()) observer->statusNote(text);
}

void EditorInput::handleIncoming(const InputMessage& message) {
  if (message.kind == InputMessage::Kind::SysEx) {
    handleExclusive(message);
    return;
  }
  monitor_.recordIncoming(message, host_.effectType());
  // A knob taught to a slider drives the slider, not the module.
  if (message.kind == InputMessage::Kind::Channel && learnFrom(message)) return;
  thruSender_.send(thru_.pass(message, host_.selectedPart(), thruMode_));
}

void EditorInput::handleExclusive(const InputMessage& message) {
  const GsSysEx::Parsed parsed = GsSysEx::parse(message.bytes);
  // A reply to our own request is ours alone.
  const bool reply = reader_.offerReply(parsed);
  const EffectFollower::Verdict verdict =
      reply || !follow_ ? EffectFollower::Verdict{}
                        : follower_.judge(parsed, model_.sound(), model_.sender().deviceId());
  const bool refused = verdict.kind == EffectFollower::Verdict::Kind::Refused;
  // Its line comes before anything it makes us send.
  monitor_.recordIncoming(message, host_.effectType(),
                          refused ? withArgs(translated("Editor", kNotFollowedLineText), {verdict.refusal})
                                  : std::string{});
  if (reply) return;
  const bool passed = thruSender_.send(thru_.pass(message, host_.selectedPart(), thruMode_));
  if (refused) {
    if (EditorObserver* observer = host_.observer())
      observer->statusNote(withArgs(translated("Editor", kNotFollowedStatusText), {verdict.refusal}));
  } else if (verdict.kind == EffectFollower::Verdict::Kind::Follow) {
    follow(verdict, passed);
  }
}

void EditorInput::setThruMode(ThruMode mode) {
  if (mode == thruMode_) return;
  endThru();
  thruMode_ = mode;
}

void EditorInput::endThru() { thruSender_.send(thru_.endAll()); }

void EditorInput::readBack() {
  if (reader_.busy()) return;
  if (!listening()) {
    port_.showMessage(translated("Editor", kNoInputText));
    return;
  }
  soundAtReadStart_ = model_.sound();
  reader_.start();
}

void EditorInput::readBackFinished(const ModuleReader::Result& result) {
  using Kind = ModuleReader::Result::Kind;
  switch (result.kind) {
    case Kind::Done:
      if (model_.sound() != soundAtReadStart_) {
        port_.showMessage(translated("Editor", kChangedWhileReadText));
        break;
      }
      if (result.sound != model_.sound())
        host_.edit(std::make_unique<ReceivedSoundCommand>(model_.sound(), result.sound, 0));
      if (EditorObserver* observer = host_.observer()) {
        char seconds[sizeof "9999.9"];
        std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(result.elapsedUs) / kUsPerSecond);
        observer->statusNote(
            withArgs(translated("Editor", kReadDoneText), {std::to_string(result.settings), seconds}));
      }
      break;
    case Kind::Failed:
      port_.showMessage(withArgs(translated("Editor", kNoReplyText), {result.where(), chosen()}));
      break;
    case Kind::BadReply:
      port_.showMessage(withArgs(translated("Editor", kBadReplyText), {result.where()}));
      break;
    case Kind::UnknownType:
      port_.showMessage(withArgs(translated("Editor", kUnknownTypeText), {result.where()}));
      break;
    case Kind::Cancelled: break;
  }
  if (EditorObserver* observer = host_.observer()) observer->readBackChanged();
}

void EditorInput::follow(const EffectFollower::Verdict& verdict, bool thruPassed) {
  // A sequencer's message thru dropped reaches the module only if we send
  // what it changed, in the place thru would have.
  const bool sendOurselves = thruMode_ != ThruMode::Off && !thruPassed;
  if (verdict.reset) {
    host_.tonesReset();
    if (sendOurselves) model_.sender().sendGsReset(port_.pacing().afterResetMs);
  }
  if (verdict.after == model_.sound()) return;
  const EffectSound before = model_.sound();
  host_.edit(std::make_unique<ReceivedSoundCommand>(before, verdict.after, follower_.burstAt(queue_.now())));
  // Thru passes the message on behind everything of ours queued before it.
  // Without thru the module heard it first, and a message of ours still
  // waiting would undo it there.
  if (thruMode_ == ThruMode::Off) model_.sender().resendOverwritten(verdict.after, verdict.told);
  else if (sendOurselves && !verdict.reset) model_.sender().sendDifferences(before, verdict.after);
}

}  // namespace gsod
