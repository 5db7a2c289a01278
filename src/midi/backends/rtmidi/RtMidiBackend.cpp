#include "midi/backends/rtmidi/RtMidiBackend.h"

#include <algorithm>
#include <cmath>

#if GSOD_HAVE_JACK
#include "midi/backends/jack/JackSession.h"
#endif

namespace gsod {

namespace {
#if GSOD_HAVE_JACK
// How long a send may wait for a stalled JACK server to drain the queue.
constexpr int kJackStallMs = 200;
// A JACK connection is live a period or two after the port is registered
// and connected, and the graph change can make clients miss a cycle or
// two (xruns) on a loaded machine without realtime scheduling: allow four
// periods plus slack.
constexpr double kJackSettlePeriods = 4.0;
constexpr int kJackSettleMarginMs = 30;
// A client overrunning its cycles delays graph changes: how long an
// accepted connection may take to go live, far more than any xrun seen.
constexpr int kJackLiveWithinMs = 500;
#endif
}  // namespace

RtMidiBackend::RtMidiBackend(RtMidi::Api api) : api_(api) {}

RtMidiBackend::~RtMidiBackend() { release(); }

bool RtMidiBackend::ready(const std::string& clientName,
                          const std::function<void()>& portsChanged) {
  clientName_ = clientName;
#if GSOD_HAVE_JACK
  if (api_ == RtMidi::UNIX_JACK) {
    // A session of a dead server is useless and unsafe to query: start
    // over, so a restarted server is picked up.
    if (jack_ && !jack_->alive()) release();
    if (!jack_) {
      jack_ = JackSession::connect(clientName, JackSession::Role::Output);
      if (!jack_) return false;
      jack_->watch().setPortsChanged(this, portsChanged);
    }
    return true;
  }
#else
  (void)portsChanged;
#endif
  if (!out_) out_ = RtMidiApiOut::create(api_, clientName);
  return out_ != nullptr;
}

void RtMidiBackend::release() {
#if GSOD_HAVE_JACK
  if (jack_) {
    close();
    jack_->watch().setPortsChanged(this, nullptr);
    jack_.reset();
  }
#endif
  out_.reset();
}

bool RtMidiBackend::usable() const {
#if GSOD_HAVE_JACK
  if (jack_) return true;
#endif
  return out_ != nullptr;
}

std::vector<std::string> RtMidiBackend::ports() {
  std::vector<std::string> names;
#if GSOD_HAVE_JACK
  if (jack_) {
    for (std::string& name : jack_->watch().midiInputPorts())
      if (!isPortOfClient(name, clientName_)) names.push_back(std::move(name));
    return names;
  }
#endif
  if (out_)
    for (RtMidiApiOut::Port& port : out_->ports()) names.push_back(std::move(port.name));
  return names;
}

bool RtMidiBackend::canOpenVirtual() const {
  return api_ == RtMidi::UNIX_JACK || (out_ && out_->canOpenVirtual());
}

MidiResult RtMidiBackend::open(const std::string& name, unsigned occurrence,
                               const std::string& ourPortName) {
#if GSOD_HAVE_JACK
  if (jack_) {
    // JACK names are unique: the first of the name is the only one.
    if (occurrence > 0) return MidiResult::BadDeviceId;
    return openJack(name, ourPortName);
  }
#endif
  if (!out_) return MidiResult::BadDeviceId;
  return out_->open(name, occurrence, ourPortName, true);
}

#if GSOD_HAVE_JACK
MidiResult RtMidiBackend::openJack(const std::string& target, const std::string& ourPortName) {
  const std::vector<std::string> listed = jack_->watch().midiInputPorts();
  if (std::find(listed.begin(), listed.end(), target) == listed.end()) return MidiResult::BadDeviceId;
  const std::string mine = jack_->ports().addOutput(ourPortName);
  if (mine.empty()) return jack_->alive() ? MidiResult::Error : MidiResult::BadDeviceId;
  // A client that is still starting refuses connections, and one that
  // overruns its cycles applies them late: not ready is what the open's
  // retries are for.
  if (!jack_->watch().connectLive(mine, target, kJackLiveWithinMs)) {
    jack_->ports().removeOutput();
    return MidiResult::NotReady;
  }
  return MidiResult::NoError;
}
#endif

MidiResult RtMidiBackend::openVirtual(const std::string& ourPortName) {
#if GSOD_HAVE_JACK
  if (jack_) return jack_->ports().addOutput(ourPortName).empty() ? MidiResult::Error : MidiResult::NoError;
#endif
  if (!out_) return MidiResult::BadDeviceId;
  return out_->openVirtual(ourPortName, true);
}

void RtMidiBackend::close() {
#if GSOD_HAVE_JACK
  if (jack_) {
    jack_->ports().removeOutput();
    return;
  }
#endif
  if (out_) out_->close();
}

MidiResult RtMidiBackend::send(const std::uint8_t* bytes, std::size_t size) {
#if GSOD_HAVE_JACK
  if (jack_) return jack_->ports().write(bytes, size) ? MidiResult::NoError : MidiResult::NotReady;
#endif
  if (!out_) return MidiResult::InvalHandle;
  return out_->send(bytes, size, true);
}

bool RtMidiBackend::serverAlive() const {
#if GSOD_HAVE_JACK
  if (jack_ && !jack_->alive()) return false;
#endif
  return true;
}

bool RtMidiBackend::watched() const {
#if GSOD_HAVE_JACK
  return jack_ && jack_->alive();
#else
  return false;
#endif
}

void RtMidiBackend::setPortsChanged(const std::function<void()>& changed) {
#if GSOD_HAVE_JACK
  if (jack_) jack_->watch().setPortsChanged(this, changed);
#else
  (void)changed;
#endif
}

MidiResult RtMidiBackend::makeRoom(std::size_t size) {
#if GSOD_HAVE_JACK
  if (jack_) {
    const std::size_t need = size + JackPortClient::kMessageOverhead;
    const std::size_t capacity = JackPortClient::queueCapacity();
    if (need > capacity / 4) return MidiResult::InvalParam;
    if (!jack_->watch().reserve(need, capacity, kJackStallMs)) return MidiResult::NotReady;
  }
#else
  (void)size;
#endif
  return MidiResult::NoError;
}

int RtMidiBackend::settleMs() const {
#if GSOD_HAVE_JACK
  if (jack_ && jack_->alive())
    return static_cast<int>(std::ceil(kJackSettlePeriods * jack_->watch().periodMs())) +
           kJackSettleMarginMs;
#endif
  return 0;
}

}  // namespace gsod
