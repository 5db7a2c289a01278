#include "editor/Editor.h"

#include <algorithm>
#include <memory>

#include "editor/AssignEditCommand.h"
#include "editor/ParameterEditCommand.h"
#include "editor/SlotCopyCommand.h"
#include "editor/SlotSwapCommand.h"
#include "editor/SoundReplaceCommand.h"
#include "export/MuseText.h"
#include "midi/ChannelMessages.h"
#include "midi/PortMessages.h"
#include "text/Translated.h"
#include "tone/ToneTable.h"

namespace gsod {

using namespace ChannelMessages;

namespace {

// How often start-up looks whether the service has readied its APIs.
constexpr int kServicePollMs = 2;

}  // namespace

Editor::Editor(MidiOutService& service, SendQueue::NowFn nowUs, const EffectCatalog& catalog)
    : queue_(nowUs),
      port_(service, queue_),
      monitor_(std::move(nowUs), catalog),
      model_(port_, catalog),
      history_(model_),
      input_(queue_, port_, monitor_, model_, history_, *this) {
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
  tones_ = session.tones.tones;
  for (ToneSelection& t : tones_) t.toneMap = ToneSelection::heldToneMap(saved.toneMap);
  selectedPart_ = session.tones.selectedPart;
  playKeys_ = PlayKeys{};
  // A sound of a type this catalog does not describe cannot be shown.
  const auto known = [this](const EffectSound& s) { return catalog().find(s.type()) != nullptr; };
  if (known(session.sound) && known(session.otherSlot))
    // Slot B shown means A, the other, was used.
    model_.restore(session.sound,
                   session.otherSlotUsed || session.slotBActive ? std::optional<EffectSound>(session.otherSlot)
                                                                : std::nullopt,
                   session.slotBActive);
  else
    model_.restore(EffectSound::initial(catalog().defaultType(), catalog()), std::nullopt, false);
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
  if (!resetOnStart_) {
    // Attaching: what the module runs is read back where it can be.
    port_.run([this] {
      if (input_.listening()) input_.readBack();
    });
    return;
  }
  model_.sender().sendGsReset(pacing.afterResetMs);
  // The reset cleared every assign; the initial sound adds nothing here.
  model_.sender().sendWithType(EffectSound::afterGsReset(catalog()), model_.sound(), false);
}

void Editor::shutDown(std::function<std::string()> saveSettings) {
  shuttingDown_ = true;
  releaseHeldKeys();
  // Part 1's assign goes off whatever the window holds, as it always has.
  for (int n = GsPart::kFirst; effectOffOnQuit_ && n <= GsPart::kCount; ++n)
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

// ---- effect ---------------------------------------------------------------

void Editor::storeSession(SessionSettings& session) const {
  session.sound = model_.sound();
  session.otherSlot = model_.otherSlot();
  session.otherSlotUsed = model_.otherSlotUsed();
  session.slotBActive = model_.slotBActive();
  session.tones.selectedPart = selectedPart_;
  for (std::size_t i = 0; i < tones_.size(); ++i) {
    session.tones.tones[i] = tones_[i];
    session.tones.tones[i].toneMap = ToneSelection::kDefaultToneMap;
  }
}

const EffectType& Editor::effectType() const {
  const EffectType* type = catalog().find(model_.sound().type());
  return type ? *type : catalog().defaultType();
}

void Editor::setParameter(std::uint8_t offset, int value) {
  setParameterInGesture(offset, value, history_.gesture());
}

void Editor::setParameterInGesture(std::uint8_t offset, int value, int gesture) {
  const EffectSetting* setting = catalog().param(effectType(), offset);
  if (!setting) return;
  const int held = setting->clamp(value);
  const int before = model_.sound().value(offset);
  if (held == before) return;
  edit(std::make_unique<ParameterEditCommand>(offset, before, held, gesture));
}

void Editor::setEffectType(std::uint16_t code) {
  const EffectType* type = catalog().find(code);
  if (!type || code == model_.sound().type()) return;
  const EffectSound after = EffectSound::afterType(model_.sound(), *type, catalog());
  // Sent as what differs: the type, then what its message leaves unsettled.
  edit(std::make_unique<SoundReplaceCommand>(model_.sound(), after));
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
  // The module holds the window's sound: a file that changes nothing
  // sends nothing and is no step.
  if (after == model_.sound()) return;
  edit(std::make_unique<SoundReplaceCommand>(model_.sound(), after));
}

void Editor::takeSound(const EffectSound& sound) {
  history_.clear();
  if (sound != model_.sound()) model_.putSound(sound);
  soundChanged();
}

void Editor::sendAll() {
  model_.sender().sendEverything(model_.sound());
  sendToneSelection();
}

void Editor::switchSlot() { edit(std::make_unique<SlotSwapCommand>(!model_.otherSlotUsed())); }

void Editor::copySlotToOther() {
  if (model_.otherSlot() == model_.sound()) return;
  edit(std::make_unique<SlotCopyCommand>(model_.otherSlot(), model_.sound()));
}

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
  if (soundListener_) soundListener_();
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

void Editor::selectTone(int program, int bank) {
  selectedTone().program = ToneSelection::heldProgram(program);
  selectedTone().bank = ToneSelection::heldBank(bank);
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

void Editor::tonesReset() {
  // The reset's tone: program 1, bank 0, pan centre. The tone map is the
  // one the window selects with every tone it sends, so it stays.
  for (ToneSelection& t : tones_) t = ToneSelection{.toneMap = t.toneMap};
  if (observer_) observer_->toneChanged();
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

// ---- play keys ------------------------------------------------------------

void Editor::keyDown(int keyCode, bool autoRepeat, bool shortcutHeld) {
  perform(playKeys_.keyDown(keyCode, autoRepeat, shortcutHeld));
}

void Editor::keyUp(int keyCode, bool autoRepeat) {
  perform(playKeys_.keyUp(keyCode, autoRepeat));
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
