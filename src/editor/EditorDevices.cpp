// The Editor's device side: which port start-up picks, what the settings
// keep of it, the switch to another port, and ports that come and go.
// The rest of the Editor is in Editor.cpp.
#include <algorithm>

#include "editor/Editor.h"
#include "midi/ChannelMessages.h"
#include "midi/DeviceChoice.h"
#include "midi/PortMessages.h"
#include "text/Translated.h"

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
// The saved port was missing at start-up; %1 is it, %2 the one used meanwhile.
constexpr const char* kSavedPortMissingText =
    QT_TRANSLATE_NOOP("Editor", "MIDI port %1 is missing: using %2 until it comes back");
constexpr const char* kSavedPortBackText =
    QT_TRANSLATE_NOOP("Editor", "MIDI port %1 is back: moved to it");
// The system has no MIDI output port at all.
constexpr const char* kNoPortsText = QT_TRANSLATE_NOOP(
    "Editor", "No MIDI output port: connect a MIDI interface or install its driver, then pick it under Port");
// A note on the user's pick of a port.
constexpr const char* kPortChosenText = QT_TRANSLATE_NOOP("Editor", "MIDI port chosen: %1");

std::string listedName(const DeviceList& devices, ListPosition position) {
  const bool listed = !position.isNone() && position.value < static_cast<int>(devices.names.size());
  return listed ? devices.names[static_cast<std::size_t>(position.value)] : std::string{};
}

}  // namespace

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
  // The saved port is missing: another stands in, but the user's choice is
  // kept and waited for.
  const bool userChose = !saved.deviceName.empty() && saved.deviceName != EditorSettings::kNoDeviceName;
  if (!deviceOverride && userChose && listedName(devices_, selectedDevice_) != saved.deviceName) {
    awaited_ = AwaitedPort{saved.deviceName, saved.deviceId};
    const std::string standIn = listedName(devices_, selectedDevice_);
    setConnectionStatus(withArgs(translated("Editor", kSavedPortMissingText),
                                 {saved.deviceName, standIn.empty() ? "-" : standIn}));
  }
  noteNoPorts();
  if (observer_) observer_->devicesChanged();
  return count == 0;
}

void Editor::storeSettings(EditorSettings& settings) const {
  settings.toneMap = tone().toneMap;
  // A stand-in for a missing port is never saved over the user's choice.
  if (awaited_) {
    settings.deviceId = awaited_->listPosition;
    settings.deviceName = awaited_->name;
    return;
  }
  // Read back as a list position: our own port's is its place in the list.
  settings.deviceId = port_.portIndex().isOwnPort() ? selectedDevice_.value : port_.portIndex().value;
  // A port that has gone is still the one to look for next time.
  settings.deviceName =
      follower_.gone() ? follower_.chosenName() : listedName(devices_, selectedDevice_);
}

// ---- device switch --------------------------------------------------------

void Editor::switchDevice(ListPosition listPosition) {
  // The user's pick is the device from now on.
  awaited_.reset();
  moveToDevice(listPosition);
  const std::string name = listedName(devices_, listPosition);
  if (!name.empty()) note(withArgs(translated("Editor", kPortChosenText), {name}));
}

void Editor::moveToDevice(ListPosition listPosition) {
  const bool listed =
      !listPosition.isNone() && listPosition.value < static_cast<int>(devices_.ports.size());
  const PortIndex portIndex = listed ? devices_.ports[static_cast<std::size_t>(listPosition.value)] : PortIndex{};
  selectedDevice_ = listPosition;
  follower_.choose(listedName(devices_, listPosition));
  port_.setQuiet(false);
  setConnectionStatus({});

  // Notes of keys still held belong to the old module: their releases
  // would reach the new one and leave them sounding.
  input_.endThru();
  releaseHeldKeys();
  port_.sendShort(kControlChangeCh10, kAllSoundOffController, 0);
  // The drum channel has always been silenced; the part the keys play on
  // is too, unless it is part 1, where the old switch left it.
  const GsPart played = selectedPart_;
  if (played.number() != GsPart::kFirst && played.number() != GsPart::kDrumPart)
    port_.sendShort(kControlChange | static_cast<std::uint32_t>(played.channel()),
                    kAllSoundOffController, 0);
  port_.close();
  port_.run([this, portIndex] { port_.setPortIndex(portIndex); });
  port_.openOutput([this](MidiResult r) { port_.setLastResult(r); },
                   [](MidiResult) { return switchOpenMessage(); });
  bringModuleUp(false);
}

void Editor::bringModuleUp(bool whole) {
  const PacingProfile& pacing = port_.pacing();
  port_.reset();
  model_.sender().sendGsReset(pacing.switchAfterResetMs);
  // The waits of the old switch block stay, but it sends nothing: 22 zero
  // bytes are no MIDI message, and a module would read them as
  // running-status data of the last channel message.
  port_.wait(pacing.switchHoldMs);
  port_.wait(pacing.switchSettleMs);
  if (whole) {
    sendAll();
    return;
  }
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
  if (shuttingDown_) return;
  // What went is said at once, whatever the queue holds: a port that
  // comes back before the reading below would otherwise look as if it
  // had never gone. The input takes no turn in the queue either.
  input_.refresh();
  followPeer();
  queueReading();
}

void Editor::queueReading() {
  // One reading in the queue at a time; it runs between steps, never inside
  // an open or a switch, whose device IDs it would shift.
  if (refreshQueued_ || shuttingDown_) return;
  refreshQueued_ = true;
  port_.run([this] { followDevices(); });
}

void Editor::followPeer() {
  const bool ownPort = port_.portIndex().isOwnPort();
  if (port_.peerGone()) {
    if (!follower_.lose()) return;
    port_.setQuiet(true);
    selectedDevice_ = ListPosition{};
    setConnectionStatus(withArgs(translated("Editor", kPortGoneText), {follower_.chosenName()}));
    if (observer_) observer_->devicesChanged();
    // Our own port stays for its next peer; another is reopened from the
    // reading queued after its close.
    if (ownPort) return;
    port_.close();
    refreshQueued_ = true;
    port_.run([this] { followDevices(); });
  } else if (ownPort && follower_.gone()) {
    const auto& names = devices_.names;
    const auto it = std::find(names.begin(), names.end(), follower_.chosenName());
    if (it == names.end()) return;  // the server went: the reading reopens it
    follower_.follow(names);
    selectedDevice_ = ListPosition{static_cast<int>(it - names.begin())};
    portBack(false);
    if (observer_) observer_->devicesChanged();
  }
}

void Editor::followDevices() {
  refreshQueued_ = false;
  if (shuttingDown_) return;
  DeviceList list = port_.fillDeviceList();
  if (awaited_) {
    const auto it = std::find(list.names.begin(), list.names.end(), awaited_->name);
    if (it != list.names.end()) {
      const ListPosition position{static_cast<int>(it - list.names.begin())};
      const std::string name = awaited_->name;
      awaited_.reset();
      devices_ = std::move(list);
      moveToDevice(position);
      setConnectionStatus(withArgs(translated("Editor", kSavedPortBackText), {name}));
      if (observer_) observer_->devicesChanged();
      return;
    }
  }
  // Our own port without a peer is listed but not back.
  const DeviceFollower::Result r = follower_.follow(list.names, !port_.peerGone());
  const ListPosition position{follower_.gone() ? -1 : r.position};
  const bool listChanged = list.names != devices_.names || position != selectedDevice_;
  devices_ = std::move(list);
  selectedDevice_ = position;
  if (r.position >= 0) port_.setPortIndex(devices_.ports[static_cast<std::size_t>(r.position)]);
  switch (r.change) {
    case DeviceFollower::Change::Gone:
      port_.setQuiet(true);
      port_.close();
      setConnectionStatus(withArgs(translated("Editor", kPortGoneText), {follower_.chosenName()}));
      break;
    case DeviceFollower::Change::Back: portBack(true); break;
    case DeviceFollower::Change::None: break;
  }
  noteNoPorts();
  if (listChanged && observer_) observer_->devicesChanged();
}

void Editor::portBack(bool reopen) {
  const std::string name = follower_.chosenName();
  if (!autoReconnect_) {
    setConnectionStatus(withArgs(translated("Editor", kPortBackNotReopenedText), {name}));
    return;
  }
  setConnectionStatus(withArgs(translated("Editor", kPortBackText), {name}));
  // Sends queued before this still meet the port that went: they fail
  // without a box.
  port_.run([this] { port_.setQuiet(false); });
  // The port that comes back holds nothing of ours, and nothing is left
  // sounding on the connection that went: the switch sequence from the
  // open on, with the whole sound, as its type's defaults may not be ours.
  if (reopen) {
    port_.close();
    port_.openOutput(nullptr, [this, name](MidiResult) {
      setConnectionStatus(withArgs(translated("Editor", kPortNotReopenedText), {name}));
      return std::string{};  // the status says it; a box would stop the queue
    });
  }
  bringModuleUp(true);
}

void Editor::noteNoPorts() {
  const std::string text = translated("Editor", kNoPortsText);
  if (devices_.names.empty() && connectionStatus_.empty())
    setConnectionStatus(text);
  else if (!devices_.names.empty() && connectionStatus_ == text)
    setConnectionStatus({});
}

void Editor::setConnectionStatus(std::string text) {
  if (text == connectionStatus_) return;
  connectionStatus_ = std::move(text);
  if (observer_) observer_->connectionChanged();
}

}  // namespace gsod
