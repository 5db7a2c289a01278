#include "editor/Editor.h"

#include <algorithm>
#include <memory>

#include "editor/AssignEditCommand.h"
#include "editor/ParameterEditCommand.h"
#include "editor/SlotSwapCommand.h"
#include "editor/SoundReplaceCommand.h"
#include "effect/EffectParameters.h"
#include "export/MuseText.h"
#include "midi/ChannelMessages.h"
#include "midi/DeviceChoice.h"
#include "midi/PortMessages.h"
#include "tone/ToneTable.h"

namespace gsod {

using namespace ChannelMessages;

namespace {

// The status line while the chosen port comes and goes; the name follows.
constexpr const char* kPortGoneText = "MIDI port gone: ";
constexpr const char* kPortBackText = "MIDI port back and reopened: ";
constexpr const char* kPortBackNotReopenedText = "MIDI port back (auto-reconnect is off): ";
constexpr const char* kPortNotReopenedText = "MIDI port back but could not be opened: ";
// How often start-up looks whether the service has readied its APIs.
constexpr int kServicePollMs = 2;

std::string listedName(const DeviceList& devices, int position) {
  const bool listed = position >= 0 && position < static_cast<int>(devices.names.size());
  return listed ? devices.names[static_cast<std::size_t>(position)] : std::string{};
}

}  // namespace

Editor::Editor(MidiOutService& service, SendQueue::NowFn nowUs)
    : queue_(nowUs),
      port_(service, queue_),
      monitor_(std::move(nowUs)),
      model_(port_),
      history_(model_) {
  port_.setSentObserver([this](std::span<const std::uint8_t> bytes, MidiResult result) {
    monitor_.record(bytes, result);
  });
  queue_.onMessage = [this](const std::string& text) {
    if (observer_) observer_->showMessage(text);
    else queue_.messageClosed();
  };
}

// ---- start-up and shutdown ------------------------------------------------

void Editor::startUp(const EditorSettings& saved, const std::string& settingsError,
                     const std::optional<std::string>& deviceOverride,
                     const SessionSettings& session) {
  const PacingProfile& pacing = port_.pacing();
  // The start values are in place before any handler can run.
  tone_ = ToneSelection{};
  tone_.toneMap = saved.toneMap;
  playKeys_ = PlayKeys{};
  model_.restore(session.sound, session.otherSlot, session.slotBActive);
  soundChanged();

  // Reading the devices opens the MIDI APIs' clients, which takes long
  // enough to keep a window from showing: the first step does it, once
  // the queue runs, and waits for the service to ready them without
  // blocking. What the user does before then queues behind the open.
  auto noDevice = std::make_shared<bool>(false);
  queue_.enqueue([this, noDevice, saved, deviceOverride]() -> SendQueue::StepResult {
    if (!port_.prepareService()) return {kServicePollMs, true, {}};
    *noDevice = listStartupDevices(saved, deviceOverride);
    return {};
  });
  queue_.enqueue([noDevice]() -> SendQueue::StepResult {
    return {0, false, *noDevice ? noDeviceMessage() : std::string{}};
  });
  if (!settingsError.empty()) port_.showMessage(settingsError);
  port_.openOutput(nullptr, [](MidiResult r) { return startupOpenMessage(r); });
  port_.sendFixed(GsFixed::GsReset, pacing.afterResetMs);
  // The initial sound adds nothing here: the old start-up, byte for byte.
  model_.sender().sendWithType(model_.sound(), SoundSender::AssignAfterType::WhenOn);
}

bool Editor::listStartupDevices(const EditorSettings& saved,
                                const std::optional<std::string>& deviceOverride) {
  // The count serves the no-device check and the choice: asking again
  // would cost another round of every MIDI API's port query.
  const unsigned count = port_.deviceCount();
  devices_ = port_.fillDeviceList();
  // A port named on the command line stands where the saved one would.
  const auto& names = devices_.names;
  const int position =
      deviceOverride
          ? static_cast<int>(std::find(names.begin(), names.end(), *deviceOverride) - names.begin())
          : saved.deviceId;
  const DeviceChoice choice =
      chooseStartupDevice(position, deviceOverride.value_or(saved.deviceName), names,
                          devices_.ids, static_cast<int>(count));
  selectedDevice_ = choice.selected;
  follower_.choose(listedName(devices_, selectedDevice_));
  port_.setDeviceId(choice.deviceId);
  if (observer_) observer_->devicesChanged();
  return count == 0;
}

void Editor::shutDown(std::function<std::string()> saveSettings) {
  shuttingDown_ = true;
  releaseHeldKeys();
  port_.sendFixed(GsFixed::EfxAssignOff, port_.pacing().afterFixedMs);
  port_.close();
  queue_.enqueue([save = std::move(saveSettings)]() -> SendQueue::StepResult {
    return {0, false, save ? save() : std::string{}};
  });
  port_.run([this] {
    if (observer_) observer_->shutDownDone();
  });
}

void Editor::storeSettings(EditorSettings& settings) const {
  // Read back as a list position: our own port's is its place in the list.
  settings.deviceId = port_.deviceId() == MidiPort::kVirtualDeviceId ? selectedDevice_
                                                                     : port_.deviceId();
  // A port that has gone is still the one to look for next time.
  settings.deviceName =
      follower_.gone() ? follower_.chosenName() : listedName(devices_, selectedDevice_);
  settings.toneMap = tone_.toneMap;
}

// ---- effect ---------------------------------------------------------------

void Editor::storeSession(SessionSettings& session) const {
  session.sound = model_.sound();
  session.otherSlot = model_.otherSlot();
  session.slotBActive = model_.slotBActive();
}

void Editor::setParameter(EffectParam param, int value) {
  const int before = model_.sound().value(param);
  if (value == before) return;
  edit(std::make_unique<ParameterEditCommand>(param, before, value, history_.gesture()));
}

void Editor::setAssigned(bool on) {
  if (on == model_.sound().assigned) return;
  edit(std::make_unique<AssignEditCommand>(on));
}

void Editor::applyPatch(const PatchContent& content) {
  const EffectSound after = content.mergedOnto(model_.sound());
  if (!content.typePresent && after == model_.sound()) return;
  edit(std::make_unique<SoundReplaceCommand>(model_.sound(), after, content.typePresent));
}

void Editor::sendAll() {
  model_.sender().sendEverything(model_.sound());
  sendToneSelection();
}

void Editor::switchSlot() { edit(std::make_unique<SlotSwapCommand>()); }

bool Editor::undo() {
  if (!history_.undo()) return false;
  soundChanged();
  return true;
}

bool Editor::redo() {
  if (!history_.redo()) return false;
  soundChanged();
  return true;
}

void Editor::edit(std::unique_ptr<EditCommand> command) {
  history_.push(std::move(command));
  soundChanged();
}

void Editor::soundChanged() {
  if (observer_) observer_->soundChanged();
}

std::string Editor::museText() const {
  return buildMuseText(model_.sound().values, deviceByte());
}

void Editor::setModuleDeviceId(int deviceId) { port_.setDeviceByte(deviceIdToByte(deviceId)); }

// ---- tone -----------------------------------------------------------------

std::string Editor::toneName() const {
  return std::string(ToneTable::name(tone_.program, tone_.bank, tone_.toneMap));
}

void Editor::changeTone(int ToneSelection::*field, int value) {
  tone_.*field = value;
  sendToneSelection();
}

void Editor::sendToneSelection() {
  if (observer_) observer_->toneChanged();
  port_.sendShort(kControlChangeCh1, kPanController, static_cast<std::uint32_t>(tone_.pan));
  port_.sendShort(kControlChangeCh1, kToneMapController,
                  static_cast<std::uint32_t>(tone_.toneMap));
  port_.sendShort(kControlChangeCh1, kBankSelectController,
                  static_cast<std::uint32_t>(tone_.bank));
  port_.sendShort(kProgramChangeCh1, static_cast<std::uint32_t>(tone_.program - 1), 0);
}

// ---- device switch --------------------------------------------------------

void Editor::switchDevice(int listPosition) {
  const PacingProfile& pacing = port_.pacing();
  const bool listed = listPosition >= 0 && listPosition < static_cast<int>(devices_.ids.size());
  const int deviceId = listed ? devices_.ids[static_cast<std::size_t>(listPosition)] : 0;
  selectedDevice_ = listPosition;
  follower_.choose(listedName(devices_, listPosition));
  port_.setQuiet(false);
  setConnectionStatus({});

  // Notes of keys still held belong to the old module: their releases
  // would reach the new one and leave them sounding.
  releaseHeldKeys();
  port_.sendShort(kControlChangeCh10, kAllSoundOffController, 0);
  port_.close();
  port_.run([this, deviceId] { port_.setDeviceId(deviceId); });
  port_.openOutput([this](MidiResult r) { port_.setLastResult(r); },
                   [](MidiResult) { return switchOpenMessage(); });
  port_.reset();
  port_.sendFixed(GsFixed::GsReset, pacing.switchAfterResetMs);
  // The waits of the old switch block stay, but it sends nothing: 22 zero
  // bytes are no MIDI message, and a module would read them as
  // running-status data of the last channel message.
  port_.wait(pacing.switchHoldMs);
  port_.wait(pacing.switchSettleMs);
  port_.sendFixed(GsFixed::EfxType, pacing.afterFixedMs);
  port_.sendFixed(model_.sound().assigned ? GsFixed::EfxAssignOn : GsFixed::EfxAssignOff,
                  pacing.afterFixedMs);
  sendToneSelection();
  // The type message loaded the type's defaults: the new module matches
  // the window once the values that differ from them follow the switch.
  model_.sender().sendChangedFromInitial(model_.sound());
}

// ---- ports that come and go ---------------------------------------------

void Editor::refreshDevices() {
  // One reading in the queue at a time; it runs between steps, never inside
  // an open or a switch, whose device IDs it would shift.
  if (refreshQueued_ || shuttingDown_) return;
  refreshQueued_ = true;
  port_.run([this] { followDevices(); });
}

void Editor::followDevices() {
  refreshQueued_ = false;
  if (shuttingDown_) return;
  DeviceList list = port_.fillDeviceList();
  const DeviceFollower::Result r = follower_.follow(list.names);
  const bool listChanged = list.names != devices_.names || r.position != selectedDevice_;
  devices_ = std::move(list);
  selectedDevice_ = r.position;
  if (r.position >= 0) port_.setDeviceId(devices_.ids[static_cast<std::size_t>(r.position)]);
  const std::string& name = follower_.chosenName();
  switch (r.change) {
    case DeviceFollower::Change::Gone:
      port_.setQuiet(true);
      port_.close();
      setConnectionStatus(kPortGoneText + name);
      break;
    case DeviceFollower::Change::Back:
      if (autoReconnect_) {
        port_.setQuiet(false);
        setConnectionStatus(kPortBackText + name);
        reopen();
      } else {
        setConnectionStatus(kPortBackNotReopenedText + name);
      }
      break;
    case DeviceFollower::Change::None: break;
  }
  if (listChanged && observer_) observer_->devicesChanged();
}

void Editor::reopen() {
  const std::string name = follower_.chosenName();
  port_.openOutput(nullptr, [this, name](MidiResult) {
    setConnectionStatus(kPortNotReopenedText + name);
    return std::string{};  // the status says it; a box would stop the queue
  });
  sendAll();
}

void Editor::setConnectionStatus(std::string text) {
  if (text == connectionStatus_) return;
  connectionStatus_ = std::move(text);
  if (observer_) observer_->connectionChanged();
}

// ---- play keys ------------------------------------------------------------

void Editor::keyDown(int keyCode, bool autoRepeat, bool shortcutHeld) {
  perform(playKeys_.keyDown(keyCode, autoRepeat, shortcutHeld));
}

void Editor::keyUp(int keyCode, bool autoRepeat, bool shortcutHeld) {
  perform(playKeys_.keyUp(keyCode, autoRepeat, shortcutHeld));
}

void Editor::releaseHeldKeys() { perform(playKeys_.releaseHeld()); }

void Editor::perform(const std::vector<PlayKeyAction>& actions) {
  for (const PlayKeyAction& a : actions) {
    switch (a.kind) {
      case PlayKeyAction::Kind::SendToneSelection: sendToneSelection(); break;
      case PlayKeyAction::Kind::NoteOn:
        port_.sendShort(kNoteOnCh1, static_cast<std::uint32_t>(a.note), kNoteOnVelocity);
        break;
      case PlayKeyAction::Kind::NoteOff:
        port_.sendShort(kNoteOffCh1, static_cast<std::uint32_t>(a.note), kNoteOffVelocity);
        break;
    }
  }
}

}  // namespace gsod
