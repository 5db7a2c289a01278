#include "editor/Editor.h"

#include <algorithm>
#include <memory>

#include "editor/AssignEditCommand.h"
#include "editor/ParameterEditCommand.h"
#include "editor/SlotSwapCommand.h"
#include "editor/SoundReplaceCommand.h"
#include "export/MuseText.h"
#include "midi/ChannelMessages.h"
#include "midi/DeviceChoice.h"
#include "midi/PortMessages.h"
#include "text/Translated.h"
#include "tone/ToneTable.h"

namespace gsod {

using namespace ChannelMessages;

namespace {

// The status line while the chosen port comes and goes; %1 is its name.
constexpr const char* kPortGoneText = QT_TRANSLATE_NOOP("Editor", "MIDI port gone: %1");
constexpr const char* kPortBackText = QT_TRANSLATE_NOOP("Editor", "MIDI port back and reopened: %1");
constexpr const char* kPortBackNotReopenedText =
    QT_TRANSLATE_NOOP("Editor", "MIDI port back (auto-reconnect is off): %1");
constexpr const char* kPortNotReopenedText =
    QT_TRANSLATE_NOOP("Editor", "MIDI port back but could not be opened: %1");
// How often start-up looks whether the service has readied its APIs.
constexpr int kServicePollMs = 2;

std::string listedName(const DeviceList& devices, ListPosition position) {
  const bool listed = !position.isNone() && position.value < static_cast<int>(devices.names.size());
  return listed ? devices.names[static_cast<std::size_t>(position.value)] : std::string{};
}

}  // namespace

Editor::Editor(MidiOutService& service, SendQueue::NowFn nowUs, const EffectCatalog& catalog)
    : queue_(nowUs),
      port_(service, queue_),
      monitor_(std::move(nowUs), catalog),
      model_(port_, catalog),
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
  tones_.fill(ToneSelection{});
  for (ToneSelection& t : tones_) t.toneMap = ToneSelection::heldToneMap(saved.toneMap);
  playKeys_ = PlayKeys{};
  // A sound of a type this catalog does not describe cannot be shown.
  const auto known = [this](const EffectSound& s) { return catalog().find(s.type()) != nullptr; };
  if (known(session.sound) && known(session.otherSlot))
    model_.restore(session.sound, session.otherSlot, session.slotBActive);
  else
    model_.restore(EffectSound::initial(catalog().defaultType(), catalog()),
                   EffectSound::initial(catalog().defaultType(), catalog()), false);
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
  model_.sender().sendGsReset(pacing.afterResetMs);
  // The reset cleared every assign; the initial sound adds nothing here.
  model_.sender().sendWithType(model_.sound(), PartSet{}, false);
}

bool Editor::listStartupDevices(const EditorSettings& saved,
                                const std::optional<std::string>& deviceOverride) {
  // The count serves the no-device check and the choice: asking again
  // would cost another round of every MIDI API's port query.
  const unsigned count = port_.deviceCount();
  devices_ = port_.fillDeviceList();
  // A port named on the command line stands where the saved one would.
  const auto& names = devices_.names;
  // The file keeps the open port's index, but it is read back as a list position.
  const ListPosition position{
      deviceOverride
          ? static_cast<int>(std::find(names.begin(), names.end(), *deviceOverride) - names.begin())
          : saved.deviceId};
  const DeviceChoice choice =
      chooseStartupDevice(position, deviceOverride.value_or(saved.deviceName), names,
                          devices_.ports, static_cast<int>(count));
  selectedDevice_ = choice.selected;
  follower_.choose(listedName(devices_, selectedDevice_));
  port_.setPortIndex(choice.port);
  if (observer_) observer_->devicesChanged();
  return count == 0;
}

void Editor::shutDown(std::function<std::string()> saveSettings) {
  shuttingDown_ = true;
  releaseHeldKeys();
  // Part 1's assign goes off whatever the window holds, as it always has.
  for (int n = GsPart::kFirst; n <= GsPart::kCount; ++n)
    if (n == GsPart::kFirst || model_.sound().assigned(GsPart(n)))
      model_.sender().sendAssign(GsPart(n), false);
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
  settings.deviceId = port_.portIndex().isOwnPort() ? selectedDevice_.value : port_.portIndex().value;
  // A port that has gone is still the one to look for next time.
  settings.deviceName =
      follower_.gone() ? follower_.chosenName() : listedName(devices_, selectedDevice_);
  settings.toneMap = tone().toneMap;
}

// ---- effect ---------------------------------------------------------------

void Editor::storeSession(SessionSettings& session) const {
  session.sound = model_.sound();
  session.otherSlot = model_.otherSlot();
  session.slotBActive = model_.slotBActive();
}

const EffectType& Editor::effectType() const {
  const EffectType* type = catalog().find(model_.sound().type());
  return type ? *type : catalog().defaultType();
}

void Editor::setParameter(std::uint8_t offset, int value) {
  const EffectParamSpec* spec = catalog().param(effectType(), offset);
  if (!spec) return;
  const int held = spec->clamp(value);
  const int before = model_.sound().value(offset);
  if (held == before) return;
  edit(std::make_unique<ParameterEditCommand>(offset, before, held, history_.gesture()));
}

void Editor::selectPart(GsPart part) {
  if (part == selectedPart_) return;
  // A held key's release would reach the new part's channel and leave the
  // old part's note sounding.
  releaseHeldKeys();
  selectedPart_ = part;
  if (observer_) {
    observer_->toneChanged();
    observer_->soundChanged();
  }
}

void Editor::setPartAssigned(GsPart part, bool on) {
  if (on == model_.sound().assigned(part)) return;
  edit(std::make_unique<AssignEditCommand>(part, on));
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
  return buildMuseText(model_.sound(), moduleDeviceId(), catalog());
}

// ---- tone -----------------------------------------------------------------

std::string Editor::toneName() const {
  const ToneSelection& t = tone();
  return std::string(ToneTable::name(t.program, t.bank, t.toneMap));
}

void Editor::setProgram(int program) {
  selectedTone().program = ToneSelection::heldProgram(program);
  sendToneSelection();
}

void Editor::setBank(int bank) {
  selectedTone().bank = ToneSelection::heldBank(bank);
  sendToneSelection();
}

void Editor::setToneMap(int toneMap) {
  for (ToneSelection& t : tones_) t.toneMap = ToneSelection::heldToneMap(toneMap);
  sendToneSelection();
}

void Editor::setSourcePan(int pan) {
  selectedTone().pan = ToneSelection::heldPan(pan);
  sendToneSelection();
}

void Editor::sendToneSelection() {
  if (observer_) observer_->toneChanged();
  const ToneSelection& t = tone();
  const std::uint32_t channel = static_cast<std::uint32_t>(selectedPart_.channel());
  port_.sendShort(kControlChange | channel, kPanController, static_cast<std::uint32_t>(t.pan));
  port_.sendShort(kControlChange | channel, kToneMapController, static_cast<std::uint32_t>(t.toneMap));
  port_.sendShort(kControlChange | channel, kBankSelectController, static_cast<std::uint32_t>(t.bank));
  port_.sendShort(kProgramChange | channel, static_cast<std::uint32_t>(t.program - 1), 0);
}

// ---- device switch --------------------------------------------------------

void Editor::switchDevice(ListPosition listPosition) {
  const PacingProfile& pacing = port_.pacing();
  const bool listed =
      !listPosition.isNone() && listPosition.value < static_cast<int>(devices_.ports.size());
  const PortIndex portIndex = listed ? devices_.ports[static_cast<std::size_t>(listPosition.value)] : PortIndex{};
  selectedDevice_ = listPosition;
  follower_.choose(listedName(devices_, listPosition));
  port_.setQuiet(false);
  setConnectionStatus({});

  // Notes of keys still held belong to the old module: their releases
  // would reach the new one and leave them sounding.
  releaseHeldKeys();
  port_.sendShort(kControlChangeCh10, kAllSoundOffController, 0);
  port_.close();
  port_.run([this, portIndex] { port_.setPortIndex(portIndex); });
  port_.openOutput([this](MidiResult r) { port_.setLastResult(r); },
                   [](MidiResult) { return switchOpenMessage(); });
  port_.reset();
  model_.sender().sendGsReset(pacing.switchAfterResetMs);
  // The waits of the old switch block stay, but it sends nothing: 22 zero
  // bytes are no MIDI message, and a module would read them as
  // running-status data of the last channel message.
  port_.wait(pacing.switchHoldMs);
  port_.wait(pacing.switchSettleMs);
  model_.sender().sendType(model_.sound().type());
  // The reset cleared every assign: part 1's goes out either way, as it
  // always has, then the other parts that have the effect.
  model_.sender().sendAssigns(model_.sound(), PartSet{}, true);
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
  const ListPosition position{r.position};
  const bool listChanged = list.names != devices_.names || position != selectedDevice_;
  devices_ = std::move(list);
  selectedDevice_ = position;
  if (!position.isNone()) port_.setPortIndex(devices_.ports[static_cast<std::size_t>(position.value)]);
  const std::string& name = follower_.chosenName();
  switch (r.change) {
    case DeviceFollower::Change::Gone:
      port_.setQuiet(true);
      port_.close();
      setConnectionStatus(withArgs(translated("Editor", kPortGoneText), {name}));
      break;
    case DeviceFollower::Change::Back:
      if (autoReconnect_) {
        port_.setQuiet(false);
        setConnectionStatus(withArgs(translated("Editor", kPortBackText), {name}));
        reopen();
      } else {
        setConnectionStatus(withArgs(translated("Editor", kPortBackNotReopenedText), {name}));
      }
      break;
    case DeviceFollower::Change::None: break;
  }
  if (listChanged && observer_) observer_->devicesChanged();
}

void Editor::reopen() {
  const std::string name = follower_.chosenName();
  port_.openOutput(nullptr, [this, name](MidiResult) {
    setConnectionStatus(withArgs(translated("Editor", kPortNotReopenedText), {name}));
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
  const std::uint32_t channel = static_cast<std::uint32_t>(selectedPart_.channel());
  for (const PlayKeyAction& a : actions) {
    switch (a.kind) {
      case PlayKeyAction::Kind::SendToneSelection: sendToneSelection(); break;
      case PlayKeyAction::Kind::NoteOn:
        port_.sendShort(kNoteOn | channel, static_cast<std::uint32_t>(a.note), kNoteOnVelocity);
        break;
      case PlayKeyAction::Kind::NoteOff:
        port_.sendShort(kNoteOff | channel, static_cast<std::uint32_t>(a.note), kNoteOffVelocity);
        break;
    }
  }
}

}  // namespace gsod
