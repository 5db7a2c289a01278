#include "midi/backends/jack/JackOutService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "midi/ShortMessage.h"
#include "midi/backends/jack/JackLibraryMessages.h"
#include "midi/backends/jack/JackSession.h"

namespace gsod {

namespace {
// The list entry of our own port: "gs-od-editor (virtual output)".
constexpr const char* kVirtualPortSuffix = " (virtual output)";
// How long a send may wait for a stalled server to drain the queue.
constexpr int kStallMs = 200;
// A connection is live a period or two after the port is registered and
// connected, and the graph change can make clients miss a cycle or two
// (xruns) on a loaded machine without realtime scheduling: allow four
// periods plus slack.
constexpr double kSettlePeriods = 4.0;
constexpr int kSettleMarginMs = 30;
// A client overrunning its cycles delays graph changes: how long an
// accepted connection may take to go live, far more than any xrun seen.
constexpr int kLiveWithinMs = 500;
}  // namespace

JackOutService::JackOutService(JackOutOptions options) : options_(std::move(options)) {
  JackLibraryMessages::route();
}

JackOutService::~JackOutService() {
  finishPreparing();
  release();
}

bool JackOutService::prepare() {
  if (prepared_) return true;
  if (!preparing_.valid()) preparing_ = std::async(std::launch::async, [this] { ready(); });
  if (preparing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  finishPreparing();
  return true;
}

void JackOutService::finishPreparing() {
  if (!preparing_.valid()) return;
  preparing_.get();
  prepared_ = true;
}

bool JackOutService::ready() {
  // A session of a dead server is useless and unsafe to query: start
  // over, so a restarted server is picked up.
  if (session_ && !session_->alive()) release();
  if (session_) return true;
  session_ = JackSession::connect(options_.clientName, JackSession::Role::Output);
  if (!session_) return false;
  session_->watch().setPortsChanged(this, [this](const JackWatch::PortEvent& e) { portsChanged(e); });
  meter_.emplace(session_->watch());
  return true;
}

void JackOutService::release() {
  if (session_) {
    if (open_) session_->ports().removeOutput();
    session_->watch().setPortsChanged(this, nullptr);
    meter_.reset();
    session_.reset();
  }
  open_ = false;
  sounding_ = {};
  follow({}, {});
}

bool JackOutService::portAlive() {
  if (!open_) return false;
  if (!session_->alive()) {
    open_ = false;
    sounding_ = {};
    return false;
  }
  return true;
}

unsigned JackOutService::deviceCount() {
  finishPreparing();
  snapshot_.clear();
  if (!ready()) return 0;
  const std::string& ours = session_->clientName();
  for (std::string& name : session_->watch().midiInputPorts())
    if (!name.starts_with(ours + ':')) snapshot_.push_back(std::move(name));
  return static_cast<unsigned>(snapshot_.size());
}

MidiResult JackOutService::deviceName(unsigned deviceId, std::string& name) {
  if (deviceId >= snapshot_.size()) return MidiResult::BadDeviceId;
  name = snapshot_[deviceId];
  return MidiResult::NoError;
}

MidiResult JackOutService::open(unsigned deviceId) {
  finishPreparing();
  if (portAlive()) close();
  if (deviceId >= snapshot_.size()) return MidiResult::BadDeviceId;
  const std::string target = snapshot_[deviceId];
  if (!ready()) return MidiResult::BadDeviceId;  // its server is gone, and the port with it
  const MidiResult r = connectTo(target);
  open_ = r == MidiResult::NoError;
  sounding_ = {};
  return r;
}

MidiResult JackOutService::connectTo(const std::string& target) {
  const std::vector<std::string> listed = session_->watch().midiInputPorts();
  if (std::find(listed.begin(), listed.end(), target) == listed.end()) return MidiResult::BadDeviceId;
  const std::string mine = session_->ports().addOutput(options_.portName);
  if (mine.empty()) return session_->alive() ? MidiResult::Error : MidiResult::BadDeviceId;
  // Watched from before the connection, so a peer leaving at once counts.
  follow(target, mine);
  // A client that is still starting refuses connections, and one that
  // overruns its cycles applies them late: not ready is what the open's
  // retries are for.
  if (!session_->watch().connectLive(mine, target, kLiveWithinMs)) {
    follow({}, {});
    session_->ports().removeOutput();
    return MidiResult::NotReady;
  }
  return MidiResult::NoError;
}

std::string JackOutService::virtualPortName() const {
  return session_ ? options_.clientName + kVirtualPortSuffix : std::string{};
}

MidiResult JackOutService::openVirtual() {
  finishPreparing();
  if (portAlive()) close();
  if (!ready()) return MidiResult::BadDeviceId;
  const std::string mine = session_->ports().addOutput(options_.portName);
  if (mine.empty()) return MidiResult::Error;
  follow({}, mine);
  open_ = true;
  sounding_ = {};
  return MidiResult::NoError;
}

MidiResult JackOutService::close() {
  if (!portAlive()) return MidiResult::InvalHandle;
  follow({}, {});
  session_->ports().removeOutput();
  open_ = false;
  sounding_ = {};
  return MidiResult::NoError;
}

void JackOutService::follow(const std::string& target, std::string ownPort) {
  std::lock_guard lock(followedMutex_);
  target_ = target;
  ownPort_ = std::move(ownPort);
  ownPeers_.clear();
  peerGone_.store(false);
}

void JackOutService::portsChanged(const JackWatch::PortEvent& event) {
  using Kind = JackWatch::PortEvent::Kind;
  std::function<void()> changed;
  {
    std::lock_guard lock(followedMutex_);
    const bool toOwnPort = !ownPort_.empty() && event.port == ownPort_;
    if (event.kind == Kind::ServerGone) {
      if (!ownPort_.empty()) peerGone_.store(true);
    } else if (!target_.empty()) {
      // Our connection does not survive its peer, whatever comes after.
      if (event.kind == Kind::Unregistered && event.port == target_) peerGone_.store(true);
    } else if (toOwnPort && event.kind == Kind::Disconnected) {
      // Our own port: gone with its last peer, back with the next. Counted
      // from the events: the graph shows a change a cycle after it is told.
      ownPeers_.erase(event.other);
      if (ownPeers_.empty()) peerGone_.store(true);
    } else if (toOwnPort && event.kind == Kind::Connected) {
      ownPeers_.insert(event.other);
      peerGone_.store(false);
    }
    changed = changed_;
  }
  if (changed) changed();
}

bool JackOutService::peerGone() const { return open_ && peerGone_.load(); }

MidiResult JackOutService::send(const std::uint8_t* bytes, std::size_t size) {
  if (!portAlive() || peerGone_.load()) return MidiResult::InvalHandle;
  const std::size_t need = size + JackPortClient::kMessageOverhead;
  const std::size_t capacity = JackPortClient::queueCapacity();
  if (need > capacity / 4) return MidiResult::InvalParam;
  if (!meter_->reserve(need, capacity, kStallMs)) {
    // A server that died while we waited took the port with it.
    return portAlive() ? MidiResult::NotReady : MidiResult::InvalHandle;
  }
  return session_->ports().write(bytes, size) ? MidiResult::NoError : MidiResult::NotReady;
}

MidiResult JackOutService::reset() {
  if (!portAlive()) return MidiResult::InvalHandle;
  MidiResult result = MidiResult::NoError;
  for (const auto& off : sounding_.drainNoteOffs()) {
    const MidiResult r = send(off.data(), off.size());
    if (result == MidiResult::NoError) result = r;
  }
  return result;
}

MidiResult JackOutService::shortMessage(std::uint32_t packed) {
  if (!portAlive()) return MidiResult::InvalHandle;
  const std::vector<std::uint8_t> bytes = unpackShortMessage(packed);
  if (bytes.empty()) return MidiResult::InvalParam;
  const MidiResult r = send(bytes.data(), bytes.size());
  if (r == MidiResult::NoError) sounding_.track(bytes);
  return r;
}

MidiResult JackOutService::prepareHeader(MidiHeader& header) {
  if (!portAlive()) return MidiResult::InvalHandle;
  if (header.data == nullptr) return MidiResult::InvalParam;
  header.flags |= kHeaderPrepared;
  return MidiResult::NoError;
}

MidiResult JackOutService::longMessage(MidiHeader& header) {
  if (!portAlive()) return MidiResult::InvalHandle;
  if (header.data == nullptr || header.length == 0) return MidiResult::InvalParam;
  if (!(header.flags & kHeaderPrepared)) return MidiResult::Unprepared;
  const MidiResult r = send(header.data, header.length);
  if (r == MidiResult::NoError) header.flags |= kHeaderDone;
  return r;
}

int JackOutService::settleMs() const {
  if (!open_ || !session_ || !session_->alive()) return 0;
  return static_cast<int>(std::ceil(kSettlePeriods * session_->watch().periodMs())) + kSettleMarginMs;
}

void JackOutService::watchPorts(std::function<void()> changed) {
  finishPreparing();
  std::lock_guard lock(followedMutex_);
  changed_ = std::move(changed);
}

bool JackOutService::notifiesPortChanges() const {
  if (preparing_.valid()) return false;  // not known yet
  return session_ && session_->alive();
}

}  // namespace gsod
