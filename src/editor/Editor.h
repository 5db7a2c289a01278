#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/DeviceFollower.h"
#include "editor/EditHistory.h"
#include "editor/EditorInput.h"
#include "editor/EditorObserver.h"
#include "editor/SoundModel.h"
#include "tone/ToneSelection.h"
#include "editor/WireMonitor.h"
#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "gs/GsDeviceId.h"
#include "gs/GsPart.h"
#include "keyboard/PlayKeys.h"
#include "midi/MidiOutService.h"
#include "midi/MidiPort.h"
#include "midi/SendQueue.h"
#include "patch/PatchContent.h"
#include "settings/EditorSettings.h"
#include "settings/SessionSettings.h"

namespace gsod {

// The editor engine: the sound the module should hold (effect values,
// assign, tone), the play keys, the device choice, the port and the send
// queue. Every change a user makes becomes MIDI here, as steps of the one
// queue, so the wire sees exact bytes, order and waits; nothing blocks.
// No GUI library: a view forwards user actions and shows the state.
//
// Operations:
//   startUp(saved, error, session)
//                          in queue order: list the devices, pick the
//                          saved one, open it, GS reset, effect type, then
//                          what the session's sound changes from the
//                          type's defaults (nothing after the open when
//                          reset on start is off).
//   shutDown(save)         end held notes, part 1's effect assign off and
//                          every other assigned part's (unless effect off
//                          on quit is off), close, save the settings, then
//                          EditorObserver::shutDownDone.
//   setParameter(o, v)     one setting of the effect block (40 03 o), held
//                          to its range; a message still waiting for its
//                          slot takes the newer value.
//   setEffectType(code)    another type: its message, which loads the
//                          type's defaults on the module, then only the
//                          defaults no source settles; the parts stay.
//   selectPart(p)          the part the toggle, the tone and the play keys
//                          address (part n on channel n).
//   setAssigned(on)        the effect on or off for the selected part;
//   setPartAssigned(p, on) for any part.
//   applyPatch(content)    the effect from a file or pasted text.
//   undo/redo              every effect change above, switchSlot and
//                          copySlotToOther are steps; beginGesture/endGesture make one step
//                          of a drag or a held arrow.
//   sendAll()              type, parameters, assign and tone again.
//   switchSlot()           A/B: show and send the other slot's sound; a
//                          slot never used starts as a copy of the shown
//                          one, so the first switch changes nothing.
//   copySlotToOther()      A/B: the shown sound into the other slot; sends
//                          nothing, as the shown sound stays.
//   setProgram/setBank/setToneMap/setSourcePan
//                          change the selected part's tone (held to its
//                          ranges) and send the selection.
//   switchDevice(pos)      move to another list entry and bring that module
//                          to the window's state.
//   typeProgram/typeBank/typeParameter/typeSourcePan
//                          a value typed as text: applied like the control
//                          it stands for, or refused (false) with the
//                          reason as a status note.
//   keyDown/keyUp          play keys; releaseHeldKeys ends every held note.
//                          A key with Ctrl or Alt held belongs to a
//                          shortcut and plays nothing; only a play key's
//                          release ends a note, its own.
//   museText()             the effect as Muse *DATA text.
//   input()                the MIDI input (EditorInput): listening, follow,
//                          read-back, thru and learn.
// The queue is driven from outside: queue().pump() when it is due.
class Editor : private EditorInput::Host {
 public:
  Editor(MidiOutService& service, SendQueue::NowFn nowUs,
         const EffectCatalog& catalog = EffectCatalog::builtIn());
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  void setObserver(EditorObserver* observer) { observer_ = observer; }
  // Called on every change of the shown sound, before the observer: the
  // open song's session follows the sound this way.
  void setSoundListener(std::function<void()> listener) { soundListener_ = std::move(listener); }
  SendQueue& queue() { return queue_; }
  // The box of the last EditorObserver::showMessage was dismissed.
  void messageClosed() { queue_.messageClosed(); }

  // settingsError: why the settings file could not be read ("" if it was).
  // deviceOverride names the port to open instead of the saved one;
  // session is the effect to restore.
  void startUp(const EditorSettings& saved, const std::string& settingsError,
               const std::optional<std::string>& deviceOverride = std::nullopt,
               const SessionSettings& session = SessionSettings{});
  // saveSettings runs in queue order after the port is closed and returns
  // an error to show ("" when saved).
  void shutDown(std::function<std::string()> saveSettings);
  // The device and tone map to remember.
  void storeSettings(EditorSettings& settings) const;
  void storeSession(SessionSettings& session) const;

  const EffectSound& sound() const { return model_.sound(); }
  const EffectCatalog& catalog() const { return model_.catalog(); }
  // The type of the sound shown.
  const EffectType& effectType() const override;
  void setParameter(std::uint8_t offset, int value);
  // Ignored for a type the catalog does not describe.
  void setEffectType(std::uint16_t code);
  GsPart selectedPart() const override { return selectedPart_; }
  void selectPart(GsPart part);
  void setAssigned(bool on) { setPartAssigned(selectedPart_, on); }
  void setPartAssigned(GsPart part, bool on);
  // What a file or pasted text set, applied as one step (all or nothing
  // was checked by the reader).
  void applyPatch(const PatchContent& content);
  // A sound to start editing from (a song's effect point): sent as what
  // differs, with the undo history emptied, so no undo reaches back into
  // what was shown before.
  void takeSound(const EffectSound& sound);
  void sendAll();
  void switchSlot();
  // No step when both slots hold the same sound already.
  void copySlotToOther();
  bool slotBActive() const { return model_.slotBActive(); }
  // The shown sound while the other slot was never used (see SoundModel).
  const EffectSound& otherSlot() const { return model_.otherSlot(); }
  bool otherSlotUsed() const { return model_.otherSlotUsed(); }

  void beginGesture() { history_.beginGesture(); }
  void endGesture() { history_.endGesture(); }
  bool undo();
  bool redo();
  const EditHistory& history() const { return history_; }
  // A message for the user, in queue order like every other one.
  void report(std::string text) { port_.showMessage(std::move(text)); }
  // A short note for the status line, at once (EditorObserver::statusNote):
  // what just happened, a value refused, a drop or a loss.
  void note(const std::string& text);

  // The selected part's tone.
  const ToneSelection& tone() const { return tones_[static_cast<std::size_t>(selectedPart_.index())]; }
  std::string toneName() const;
  void setProgram(int program);
  void setBank(int bank);
  // Program and bank at once (a pick from the tone names): one selection.
  void selectTone(int program, int bank);
  // The tone map is the module's kind: every part takes it.
  void setToneMap(int toneMap);
  void setSourcePan(int pan);

  // Typed values; false when refused, with the reason noted.
  bool typeProgram(std::string_view text);
  bool typeBank(std::string_view text);
  // A setting of the type shown, in its own terms ("L20", "dist", "+6dB").
  bool typeParameter(std::uint8_t offset, std::string_view text);
  bool typeSourcePan(std::string_view text);
  // The selected part's pan, read and shown like an effect pan (L64 .. 0 .. R63).
  static const EffectSetting& sourcePanSetting();

  const DeviceList& devices() const { return devices_; }
  // The port the engine opens (or has open).
  PortIndex openPort() const { return port_.portIndex(); }
  // The list entry of the chosen port.
  ListPosition selectedDevice() const { return selectedDevice_; }
  void switchDevice(ListPosition listPosition);

  // Ports came or went: reads the device list again, in queue order. The
  // chosen entry is kept by name. When its port goes (as the service tells
  // at once, or the list), the status says so and failed sends show no
  // box; when it comes back it is reopened with the switch sequence,
  // unless auto-reconnect is off (our own port: when a peer connects to
  // it again). The input is looked at again at once. A saved port that
  // was missing at start-up is moved to, with the switch sequence, once
  // it appears; until then the settings keep naming it.
  void refreshDevices();
  void setAutoReconnect(bool on) { autoReconnect_ = on; }
  // Off: start-up opens the port and sends nothing, attaching to what the
  // module runs; the first change or a send-all is the first message.
  void setResetOnStart(bool on) { resetOnStart_ = on; }
  // Off: quitting leaves the effect on the parts that have it.
  void setEffectOffOnQuit(bool on) { effectOffOnQuit_ = on; }
  // "" while the chosen port and input are there or were never chosen.
  const std::string& connectionStatus() const {
    return connectionStatus_.empty() ? input_.status() : connectionStatus_;
  }

  // shortcutHeld: Ctrl or Alt is down, or the key is Ctrl or Alt itself.
  void keyDown(int keyCode, bool autoRepeat, bool shortcutHeld = false);
  void keyUp(int keyCode, bool autoRepeat);
  void releaseHeldKeys();
  const PlayKeys& playKeys() const { return playKeys_; }

  std::string museText() const;

  EditorInput& input() { return input_; }
  const EditorInput& input() const { return input_; }

  // Waits of everything queued from now on.
  void setPacing(const PacingProfile& pacing) { port_.setPacing(pacing); }
  const PacingProfile& pacing() const { return port_.pacing(); }

  // The module's GS device ID, which every exclusive message from now on,
  // the files written and the Muse export are addressed to.
  void setModuleDeviceId(GsDeviceId id) { model_.sender().setDeviceId(id); }
  GsDeviceId moduleDeviceId() const { return model_.sender().deviceId(); }

  // Every message handed to the port's service, as monitor lines.
  WireMonitor& monitor() { return monitor_; }

  // Result of the last parameter send or device-switch open attempt.
  MidiResult lastResult() const { return port_.lastResult(); }

 private:
  ToneSelection& selectedTone() { return tones_[static_cast<std::size_t>(selectedPart_.index())]; }
  // Lists the devices and picks the one to open; true when there is none.
  bool listStartupDevices(const EditorSettings& saved,
                          const std::optional<std::string>& deviceOverride);
  void sendToneSelection();
  void soundChanged();
  // A typed number in first..last, or nothing with the refusal noted;
  // `what` names the box ("Program").
  std::optional<int> typedNumber(const char* what, std::string_view text, int first, int last);
  std::optional<int> typedSetting(const EffectSetting& setting, std::string_view text);
  void perform(const std::vector<PlayKeyAction>& actions);
  void followDevices();
  void queueReading();
  // The port open has lost its peer (or our own port found one again),
  // as the service tells at once.
  void followPeer();
  // The switch sequence to a list entry, for the user's pick or the return
  // of the saved port.
  void moveToDevice(ListPosition listPosition);
  // The switch sequence from the reset on: the module at the window's
  // state; whole: every setting, not only those the type's defaults miss.
  void bringModuleUp(bool whole);
  // The chosen port is back: reopened (unless it stayed open) and brought
  // up, unless auto-reconnect is off.
  void portBack(bool reopen);
  void setConnectionStatus(std::string text);
  // With no port at all there is nothing to pick: the status says what to
  // do until one comes (a port that went says so itself instead).
  void noteNoPorts();
  // What the input side reaches (EditorInput::Host); edit() and
  // setParameterInGesture() serve the editor's own changes too.
  void edit(std::unique_ptr<EditCommand> command) override;
  void setParameterInGesture(std::uint8_t offset, int value, int gesture) override;
  void tonesReset() override;
  EditorObserver* observer() const override { return observer_; }

  SendQueue queue_;
  MidiPort port_;
  WireMonitor monitor_;
  EditorObserver* observer_ = nullptr;
  std::function<void()> soundListener_;
  SoundModel model_;
  EditHistory history_;
  std::array<ToneSelection, GsPart::kCount> tones_{};
  GsPart selectedPart_;
  PlayKeys playKeys_;
  DeviceList devices_;
  ListPosition selectedDevice_;
  DeviceFollower follower_;
  // The saved port start-up did not find, waited for while another stands in.
  struct AwaitedPort {
    std::string name;
    int listPosition = 0;
  };
  std::optional<AwaitedPort> awaited_;
  bool autoReconnect_ = true;
  bool resetOnStart_ = true;
  bool effectOffOnQuit_ = true;
  bool refreshQueued_ = false;
  bool shuttingDown_ = false;
  std::string connectionStatus_;
  // Built on the members above, so declared after them.
  EditorInput input_;
};

}  // namespace gsod
