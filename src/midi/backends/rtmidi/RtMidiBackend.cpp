#include "midi/backends/rtmidi/RtMidiBackend.h"

#include <cmath>

#if GSOD_HAVE_JACK
#include <optional>

#include "midi/backends/rtmidi/JackConnectionCheck.h"
#include "midi/backends/rtmidi/JackWatch.h"
#endif

namespace gsod {

namespace {
#if GSOD_HAVE_JACK
// RtMidi 5's JACK ring buffer (JACK_RINGBUFFER_SIZE); each message takes
// an int of length plus its bytes.
constexpr std::size_t kJackRingBytes = 16384;
// How long a send may wait for a stalled JACK server to drain the buffer.
constexpr int kJackStallMs = 200;
// A JACK connection is live a period or two after the port is registered
// and connected, and the graph change can make clients miss a cycle or
// two (xruns) on a loaded machine without realtime scheduling: allow four
// periods plus slack.
constexpr double kJackSettlePeriods = 4.0;
constexpr int kJackSettleMarginMs = 30;
// RtMidi 5 frees its ring buffer before it closes its JACK client, so a
// process callback already past its port check when the port closed reads
// freed memory: cycles to let such a callback finish first.
constexpr std::uint32_t kJackCallbackDrainCycles = 3;
#endif
}  // namespace

RtMidiBackend::RtMidiBackend(RtMidi::Api api) : api_(api) {}

RtMidiBackend::~RtMidiBackend() { release(); }

bool RtMidiBackend::ready(const std::string& clientName,
                          const std::function<void()>& portsChanged) {
#if GSOD_HAVE_JACK
  if (api_ == RtMidi::UNIX_JACK) {
    // A client of a dead server is useless and unsafe to query: start
    // over, so a restarted server is picked up.
    if (watch_ && !watch_->alive()) release();
    if (!watch_) {
      watch_ = JackWatch::connect(clientName + "-watch");
      if (!watch_) return false;
      watch_->setPortsChanged(portsChanged);
    }
  }
#else
  (void)portsChanged;
#endif
  if (!out_) out_ = RtMidiApiOut::create(api_, clientName);
  return out_ != nullptr;
}

void RtMidiBackend::release() {
#if GSOD_HAVE_JACK
  if (out_ && watch_ && watch_->alive()) {
    out_->close();
    watch_->waitCycles(kJackCallbackDrainCycles, kJackStallMs);
  }
#endif
  out_.reset();
#if GSOD_HAVE_JACK
  watch_.reset();
#endif
}

bool RtMidiBackend::serverAlive() const {
#if GSOD_HAVE_JACK
  if (watch_ && !watch_->alive()) return false;
#endif
  return true;
}

bool RtMidiBackend::watched() const {
#if GSOD_HAVE_JACK
  return watch_ && watch_->alive();
#else
  return false;
#endif
}

void RtMidiBackend::setPortsChanged(const std::function<void()>& changed) {
#if GSOD_HAVE_JACK
  if (watch_) watch_->setPortsChanged(changed);
#else
  (void)changed;
#endif
}

MidiResult RtMidiBackend::open(const std::string& name, unsigned occurrence,
                               const std::string& ourPortName) {
#if GSOD_HAVE_JACK
  std::optional<JackConnectionCheck> check;
  if (watch_) check.emplace(*watch_, *out_, ourPortName);
#endif
  const MidiResult r = out_->open(name, occurrence, ourPortName, true);
  if (r != MidiResult::NoError) return r;
#if GSOD_HAVE_JACK
  // A refused or never-live connection leaves the port open but deaf. Not
  // ready is what the open's retries are for.
  if (check && !check->live(name)) {
    out_->close();
    return MidiResult::NotReady;
  }
#endif
  return MidiResult::NoError;
}

MidiResult RtMidiBackend::makeRoom(std::size_t size) {
#if GSOD_HAVE_JACK
  if (watch_) {
    // RtMidi would drop a message this long silently, or spin on it.
    const std::size_t need = size + sizeof(int);
    if (need > kJackRingBytes / 4) return MidiResult::InvalParam;
    if (!watch_->reserve(need, kJackRingBytes, kJackStallMs)) return MidiResult::NotReady;
  }
#else
  (void)size;
#endif
  return MidiResult::NoError;
}

int RtMidiBackend::settleMs() const {
#if GSOD_HAVE_JACK
  if (watch_ && watch_->alive())
    return static_cast<int>(std::ceil(kJackSettlePeriods * watch_->periodMs())) +
           kJackSettleMarginMs;
#endif
  return 0;
}

}  // namespace gsod
