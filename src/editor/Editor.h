#pragma once
#include <functional>
#include <optional>
#include <string>

#include "editor/DeviceFollower.h"
#include "editor/EditorObserver.h"
#include "editor/ToneSelection.h"
#include "editor/WireMonitor.h"
#include "effect/EffectSound.h"
#include "keyboard/PlayKeys.h"
#include "midi/MidiOutService.h"
#include "midi/MidiPort.h"
#include "midi/SendQueue.h"
#include "settings/EditorSettings.h"

namespace gsod {

// The editor engine: the sound the module should hold (effect values,
// assign, tone), the play keys, the device choice, the port and the send
// queue. Every change a user makes becomes MIDI here, as steps of the one
// queue, so the wire sees exact bytes, order and waits; nothing blocks.
// No GUI library: a view forwards user actions and shows the state.
//
// Operations:
//   startUp(saved, error)  list the devices, pick the saved one, open it,
//                          GS reset, effect type.
//   shutDown(save)         end held notes, effect assign off, close, save
//                          the settings, then EditorObserver::shutDownDone.
//   setParameter(p, v)     one effect parameter; a message still waiting
//                          for its slot takes the newer value.
//   setAssigned(on)        the effect on or off for part 1.
//   setProgram/setBank/setToneMap/setSourcePan
//                          change the tone of part 1 and send the selection.
//   switchDevice(pos)      move to another list entry and bring that module
//                          to the window's state.
//   keyDown/keyUp          play keys; releaseHeldKeys ends every held note.
//   museText()             the effect as Muse *DATA text.
// The queue is driven from outside: queue().pump() when it is due.
class Editor {
 public:
  Editor(MidiOutService& service, SendQueue::NowFn nowUs);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  void setObserver(EditorObserver* observer) { observer_ = observer; }
  SendQueue& queue() { return queue_; }
  // The box of the last EditorObserver::showMessage was dismissed.
  void messageClosed() { queue_.messageClosed(); }

  // settingsError: why the settings file could not be read ("" if it was).
  // deviceOverride names the port to open instead of the saved one.
  void startUp(const EditorSettings& saved, const std::string& settingsError,
               const std::optional<std::string>& deviceOverride = std::nullopt);
  // saveSettings runs in queue order after the port is closed and returns
  // an error to show ("" when saved).
  void shutDown(std::function<std::string()> saveSettings);
  // The device and tone map to remember.
  void storeSettings(EditorSettings& settings) const;

  const EffectSound& sound() const { return sound_; }
  void setParameter(EffectParam param, int value);
  void setAssigned(bool on);

  const ToneSelection& tone() const { return tone_; }
  std::string toneName() const;
  void setProgram(int program) { changeTone(&ToneSelection::program, program); }
  void setBank(int bank) { changeTone(&ToneSelection::bank, bank); }
  void setToneMap(int toneMap) { changeTone(&ToneSelection::toneMap, toneMap); }
  void setSourcePan(int pan) { changeTone(&ToneSelection::pan, pan); }

  const DeviceList& devices() const { return devices_; }
  // The device the port opens (or has open).
  int openDeviceId() const { return port_.deviceId(); }
  // List position of the chosen device, -1 for none.
  int selectedDevice() const { return selectedDevice_; }
  void switchDevice(int listPosition);

  // Ports came or went: reads the device list again, in queue order. The
  // chosen entry is kept by name. When its port goes, the status says so
  // and failed sends show no box; when it comes back it is reopened and
  // sent everything, unless auto-reconnect is off.
  void refreshDevices();
  void setAutoReconnect(bool on) { autoReconnect_ = on; }
  // "" while the chosen port is there or was never chosen.
  const std::string& connectionStatus() const { return connectionStatus_; }

  void keyDown(int keyCode, bool autoRepeat);
  void keyUp(int keyCode, bool autoRepeat);
  void releaseHeldKeys();
  const PlayKeys& playKeys() const { return playKeys_; }

  std::string museText() const;

  // Waits of everything queued from now on.
  void setPacing(const PacingProfile& pacing) { port_.setPacing(pacing); }
  const PacingProfile& pacing() const { return port_.pacing(); }

  // The GS device ID (17..32, held to that range) every DT1 from now on,
  // and the Muse export, are addressed to; deviceByte() is its wire byte.
  void setModuleDeviceId(int deviceId);
  int moduleDeviceId() const { return byteToDeviceId(port_.deviceByte()); }
  std::uint8_t deviceByte() const { return port_.deviceByte(); }

  // Every message handed to the port's service, as monitor lines.
  WireMonitor& monitor() { return monitor_; }

  // Result of the last parameter send or device-switch open attempt.
  MidiResult lastResult() const { return port_.lastResult(); }

 private:
  void changeTone(int ToneSelection::*field, int value);
  void sendToneSelection();
  void sendParametersChangedFromInitial();
  void sendParameter(EffectParam param, const std::string& mergeKey);
  void perform(const std::vector<PlayKeyAction>& actions);
  void followDevices();
  void reopen();
  void sendAll();
  void setConnectionStatus(std::string text);

  SendQueue queue_;
  MidiPort port_;
  WireMonitor monitor_;
  EditorObserver* observer_ = nullptr;
  EffectSound sound_ = EffectSound::initial();
  ToneSelection tone_;
  PlayKeys playKeys_;
  DeviceList devices_;
  int selectedDevice_ = -1;
  DeviceFollower follower_;
  bool autoReconnect_ = true;
  bool refreshQueued_ = false;
  bool shuttingDown_ = false;
  std::string connectionStatus_;
};

}  // namespace gsod
