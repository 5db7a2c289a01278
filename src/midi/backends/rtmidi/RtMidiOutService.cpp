#include "midi/backends/rtmidi/RtMidiOutService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include "midi/backends/rtmidi/RtMidiApiOut.h"
#include "midi/ShortMessage.h"

#if GSOD_HAVE_JACK
#include <optional>

#include "midi/backends/rtmidi/JackConnectionCheck.h"
#include "midi/backends/rtmidi/JackWatch.h"
#endif

namespace gsod {

namespace {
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
// The list entry of our own port: "gs-od-editor (virtual output)".
constexpr const char* kVirtualPortSuffix = " (virtual output)";

#if GSOD_HAVE_JACK
// RtMidi 5 frees its ring buffer before it closes its JACK client, so a
// process callback already past its port check when the port closed reads
// freed memory: cycles to let such a callback finish first.
constexpr std::uint32_t kJackCallbackDrainCycles = 3;
#endif

std::vector<RtMidi::Api> sendingApis() {
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  std::vector<RtMidi::Api> apis;
  for (RtMidi::Api api : compiled)
    if (api != RtMidi::RTMIDI_DUMMY && api != RtMidi::WEB_MIDI_API && api != RtMidi::UNSPECIFIED)
      apis.push_back(api);
  return apis;
}
}  // namespace

struct RtMidiOutService::Backend {
  RtMidi::Api api = RtMidi::UNSPECIFIED;
  std::unique_ptr<RtMidiApiOut> out;
#if GSOD_HAVE_JACK
  std::unique_ptr<JackWatch> watch;
#endif
};

RtMidiOutService::RtMidiOutService(RtMidiOptions options) : options_(std::move(options)) {
#if GSOD_HAVE_JACK
  JackWatch::routeLibraryMessages();
#endif
  const std::vector<RtMidi::Api> apis = options_.apis.empty() ? sendingApis() : options_.apis;
  for (RtMidi::Api api : apis) {
    auto b = std::make_unique<Backend>();
    b->api = api;
    backends_.push_back(std::move(b));
  }
}

RtMidiOutService::~RtMidiOutService() {
  finishPreparing();
  open_ = nullptr;
  for (auto& b : backends_) drop(*b);
}

bool RtMidiOutService::prepare() {
  if (prepared_) return true;
  if (!preparing_.valid()) {
    preparing_ = std::async(std::launch::async, [this] {
      for (auto& b : backends_) ready(*b);
    });
  }
  if (preparing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  finishPreparing();
  return true;
}

void RtMidiOutService::finishPreparing() {
  if (!preparing_.valid()) return;
  preparing_.get();
  prepared_ = true;
}

// Makes the backend usable; false when its API does not work here now.
bool RtMidiOutService::ready(Backend& b) {
#if GSOD_HAVE_JACK
  if (b.api == RtMidi::UNIX_JACK) {
    // A client of a dead server is useless and unsafe to query: start
    // over, so a restarted server is picked up.
    if (b.watch && !b.watch->alive()) drop(b);
    if (!b.watch) {
      b.watch = JackWatch::connect(options_.clientName + "-watch");
      if (!b.watch) return false;
      b.watch->setPortsChanged(portsChanged_);
    }
  }
#endif
  if (!b.out) b.out = RtMidiApiOut::create(b.api, options_.clientName);
  return b.out != nullptr;
}

void RtMidiOutService::drop(Backend& b) {
  if (virtualBackend_ == &b) virtualBackend_ = nullptr;
  if (open_ == &b) {
    open_ = nullptr;
    sounding_ = {};
  }
#if GSOD_HAVE_JACK
  if (b.out && b.watch && b.watch->alive()) {
    b.out->close();
    b.watch->waitCycles(kJackCallbackDrainCycles, kJackStallMs);
  }
#endif
  b.out.reset();
#if GSOD_HAVE_JACK
  b.watch.reset();
#endif
}

// True while a port is open and its server still runs. A port whose
// server died counts as closed from then on.
bool RtMidiOutService::portAlive() {
  if (!open_) return false;
#if GSOD_HAVE_JACK
  if (open_->watch && !open_->watch->alive()) {
    open_ = nullptr;
    sounding_ = {};
    return false;
  }
#endif
  return true;
}

unsigned RtMidiOutService::deviceCount() {
  finishPreparing();
  snapshot_.clear();
  virtualBackend_ = nullptr;
  for (std::size_t i = 0; i < backends_.size(); ++i) {
    Backend& b = *backends_[i];
    if (!ready(b)) continue;
    if (!virtualBackend_ && b.out->canOpenVirtual()) virtualBackend_ = &b;
    std::map<std::string, unsigned> seen;
    for (const auto& port : b.out->ports())
      snapshot_.push_back(Entry{i, port.name, seen[port.name]++});
  }
  return static_cast<unsigned>(snapshot_.size());
}

MidiResult RtMidiOutService::deviceName(unsigned deviceId, std::string& name) {
  if (deviceId >= snapshot_.size()) return MidiResult::BadDeviceId;
  name = snapshot_[deviceId].name;
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::open(unsigned deviceId) {
  if (portAlive()) close();
  if (deviceId >= snapshot_.size()) return MidiResult::BadDeviceId;
  const Entry entry = snapshot_[deviceId];
  Backend& b = *backends_[entry.backend];
  if (!ready(b)) return MidiResult::BadDeviceId;  // its server is gone, and the port with it
#if GSOD_HAVE_JACK
  std::optional<JackConnectionCheck> check;
  if (b.watch) check.emplace(*b.watch, *b.out, options_.portName);
#endif
  const MidiResult r = b.out->open(entry.name, entry.occurrence, options_.portName, true);
  if (r != MidiResult::NoError) return r;
#if GSOD_HAVE_JACK
  // A refused or never-live connection leaves the port open but deaf. Not
  // ready is what the open's retries are for.
  if (check && !check->live(entry.name)) {
    b.out->close();
    return MidiResult::NotReady;
  }
#endif
  open_ = &b;
  sounding_ = {};
  return MidiResult::NoError;
}

std::string RtMidiOutService::virtualPortName() const {
  return virtualBackend_ ? options_.clientName + kVirtualPortSuffix : std::string{};
}

MidiResult RtMidiOutService::openVirtual() {
  if (portAlive()) close();
  Backend* b = virtualBackend_;
  if (!b || !ready(*b)) return MidiResult::BadDeviceId;
  const MidiResult r = b->out->openVirtual(options_.portName, true);
  if (r != MidiResult::NoError) return r;
  open_ = b;
  sounding_ = {};
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::close() {
  if (!portAlive()) return MidiResult::InvalHandle;
  open_->out->close();
  open_ = nullptr;
  sounding_ = {};
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::send(const std::uint8_t* bytes, std::size_t size) {
  if (!portAlive()) return MidiResult::InvalHandle;
#if GSOD_HAVE_JACK
  if (JackWatch* watch = open_->watch.get()) {
    // RtMidi would drop a message this long silently, or spin on it.
    const std::size_t need = size + sizeof(int);
    if (need > kJackRingBytes / 4) return MidiResult::InvalParam;
    if (!watch->reserve(need, kJackRingBytes, kJackStallMs))
      return portAlive() ? MidiResult::NotReady : MidiResult::InvalHandle;
  }
#endif
  return open_->out->send(bytes, size, true);
}

MidiResult RtMidiOutService::reset() {
  if (!portAlive()) return MidiResult::InvalHandle;
  MidiResult result = MidiResult::NoError;
  for (const auto& off : sounding_.drainNoteOffs()) {
    const MidiResult r = send(off.data(), off.size());
    if (result == MidiResult::NoError) result = r;
  }
  return result;
}

MidiResult RtMidiOutService::shortMessage(std::uint32_t packed) {
  if (!portAlive()) return MidiResult::InvalHandle;
  const std::vector<std::uint8_t> bytes = unpackShortMessage(packed);
  if (bytes.empty()) return MidiResult::InvalParam;
  const MidiResult r = send(bytes.data(), bytes.size());
  if (r == MidiResult::NoError) sounding_.track(bytes);
  return r;
}

MidiResult RtMidiOutService::prepareHeader(MidiHeader& header) {
  if (!portAlive()) return MidiResult::InvalHandle;
  if (header.data == nullptr) return MidiResult::InvalParam;
  header.flags |= kHeaderPrepared;
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::longMessage(MidiHeader& header) {
  if (!portAlive()) return MidiResult::InvalHandle;
  if (header.data == nullptr || header.length == 0) return MidiResult::InvalParam;
  if (!(header.flags & kHeaderPrepared)) return MidiResult::Unprepared;
  const MidiResult r = send(header.data, header.length);
  if (r == MidiResult::NoError) header.flags |= kHeaderDone;
  return r;
}

void RtMidiOutService::watchPorts(std::function<void()> changed) {
  finishPreparing();
  portsChanged_ = std::move(changed);
#if GSOD_HAVE_JACK
  for (auto& b : backends_)
    if (b->watch) b->watch->setPortsChanged(portsChanged_);
#endif
}

bool RtMidiOutService::notifiesPortChanges() const {
  if (preparing_.valid()) return false;  // not known yet
#if GSOD_HAVE_JACK
  bool jackWatched = false;
  for (const auto& b : backends_) {
    if (b->api == RtMidi::UNIX_JACK) {
      if (!b->watch || !b->watch->alive()) return false;
      jackWatched = true;
    } else if (b->out) {
      return false;  // an API that works here and tells nothing
    }
  }
  return jackWatched;
#else
  return false;
#endif
}

int RtMidiOutService::settleMs() const {
#if GSOD_HAVE_JACK
  if (open_ && open_->watch && open_->watch->alive())
    return static_cast<int>(std::ceil(kJackSettlePeriods * open_->watch->periodMs())) +
           kJackSettleMarginMs;
#endif
  return 0;
}

}  // namespace gsod
