#include "midi/backends/jack/JackInService.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <utility>

#include "midi/backends/jack/JackLibraryMessages.h"
#include "midi/backends/jack/JackSession.h"

namespace gsod {

namespace {
constexpr std::uint8_t kTimeCodeQuarterFrame = 0xF1;
constexpr std::uint8_t kTimingClock = 0xF8;
constexpr std::uint8_t kTimingTick = 0xF9;
constexpr std::uint8_t kActiveSensing = 0xFE;

// What RtMidi leaves out on the other APIs, as we ask it to: time code,
// clock and active sensing, which come many times a second and mean
// nothing to the editor.
bool unasked(std::span<const std::uint8_t> bytes) {
  switch (bytes.front()) {
    case kTimeCodeQuarterFrame:
    case kTimingClock:
    case kTimingTick:
    case kActiveSensing: return true;
    default: return false;
  }
}

// A connection carries messages once it shows in the graph the clients
// run, a cycle or two after it is made; allow for clients overrunning
// their cycles on a loaded machine.
constexpr int kLiveWithinMs = 500;
}  // namespace

JackInService::JackInService(JackInOptions options) : options_(std::move(options)) {
  JackLibraryMessages::route();
}

JackInService::~JackInService() {
  finishPreparing();
  release();
}

bool JackInService::prepare() {
  if (prepared_) return true;
  if (!preparing_.valid()) preparing_ = std::async(std::launch::async, [this] { ready(); });
  if (preparing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  finishPreparing();
  return true;
}

void JackInService::finishPreparing() {
  if (!preparing_.valid()) return;
  preparing_.get();
  prepared_ = true;
}

bool JackInService::available() {
  finishPreparing();
  return ready();
}

bool JackInService::serverAlive() const { return !session_ || session_->alive(); }

bool JackInService::ready() {
  // A session of a dead server is useless and unsafe to query.
  if (!serverAlive()) release();
  if (session_) return true;
  session_ = JackSession::connect(options_.clientName, JackSession::Role::Input);
  if (!session_) return false;
  session_->watch().setPortsChanged(this, [this](const JackWatch::PortEvent& e) { portsChanged(e); });
  return true;
}

void JackInService::release() {
  if (session_) {
    session_->ports().removeInput();
    session_->watch().setPortsChanged(this, nullptr);
    session_.reset();
  }
  open_ = false;
}

unsigned JackInService::portCount() {
  finishPreparing();
  snapshot_.clear();
  if (!ready()) return 0;
  snapshot_ = session_->watch().midiOutputPorts();
  return static_cast<unsigned>(snapshot_.size());
}

MidiResult JackInService::portName(InPortIndex port, std::string& name) {
  if (port.value < 0 || static_cast<std::size_t>(port.value) >= snapshot_.size())
    return MidiResult::BadDeviceId;
  name = snapshot_[static_cast<std::size_t>(port.value)];
  return MidiResult::NoError;
}

bool JackInService::isOwnPort(const std::string& name) const {
  return session_ && name.starts_with(session_->clientName() + ':');
}

MidiResult JackInService::open(InPortIndex port) {
  finishPreparing();
  if (open_) close();
  if (port.value < 0 || static_cast<std::size_t>(port.value) >= snapshot_.size())
    return MidiResult::BadDeviceId;
  const std::string source = snapshot_[static_cast<std::size_t>(port.value)];
  if (!ready()) return MidiResult::BadDeviceId;  // its server is gone, and the port with it
  markPortOpened();
  const std::string mine = session_->ports().addInput(
      options_.portName,
      [this](std::span<const std::uint8_t> bytes) {
        if (!unasked(bytes)) receive(bytes);
      },
      [this](std::size_t lost) { receiveLoss(lost); });
  if (mine.empty()) return session_->alive() ? MidiResult::Error : MidiResult::BadDeviceId;
  // Watched from before the connection, so a source leaving at once counts.
  follow(source);
  if (session_->watch().connectLive(source, mine, kLiveWithinMs)) {
    open_ = true;
    return MidiResult::NoError;
  }
  follow({});
  session_->ports().removeInput();
  const std::vector<std::string> sources = session_->watch().midiOutputPorts();
  const bool listed = std::find(sources.begin(), sources.end(), source) != sources.end();
  return listed ? MidiResult::NotReady : MidiResult::BadDeviceId;
}

MidiResult JackInService::close() {
  finishPreparing();
  if (open_ && !serverAlive()) release();  // the port went with its server
  if (!open_) return MidiResult::InvalHandle;
  follow({});
  session_->ports().removeInput();
  open_ = false;
  return MidiResult::NoError;
}

bool JackInService::isOpen() const { return open_ && serverAlive(); }

void JackInService::follow(std::string source) {
  std::lock_guard lock(followedMutex_);
  source_ = std::move(source);
  peerGone_.store(false);
}

void JackInService::portsChanged(const JackWatch::PortEvent& event) {
  using Kind = JackWatch::PortEvent::Kind;
  std::function<void()> changed;
  {
    std::lock_guard lock(followedMutex_);
    const bool sourceWent = event.kind == Kind::Unregistered && event.port == source_;
    if (!source_.empty() && (sourceWent || event.kind == Kind::ServerGone)) peerGone_.store(true);
    changed = changed_;
  }
  if (changed) changed();
}

bool JackInService::peerGone() const { return open_ && peerGone_.load(); }

void JackInService::watchPorts(std::function<void()> changed) {
  finishPreparing();
  std::lock_guard lock(followedMutex_);
  changed_ = std::move(changed);
}

bool JackInService::notifiesPortChanges() const {
  if (preparing_.valid()) return false;  // not known yet
  return session_ && session_->alive();
}

}  // namespace gsod
