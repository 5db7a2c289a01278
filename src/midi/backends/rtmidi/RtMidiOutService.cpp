#include "midi/backends/rtmidi/RtMidiOutService.h"

#include <chrono>
#include <map>
#include <utility>

#include "midi/ShortMessage.h"
#include "midi/backends/rtmidi/RtMidiBackend.h"

#if GSOD_HAVE_JACK
#include "midi/backends/jack/JackWatch.h"
#endif

namespace gsod {

namespace {
// The list entry of our own port: "gs-od-editor (virtual output)".
constexpr const char* kVirtualPortSuffix = " (virtual output)";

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

RtMidiOutService::RtMidiOutService(RtMidiOptions options) : options_(std::move(options)) {
#if GSOD_HAVE_JACK
  JackWatch::routeLibraryMessages();
#endif
  const std::vector<RtMidi::Api> apis = options_.apis.empty() ? sendingApis() : options_.apis;
  for (RtMidi::Api api : apis) backends_.push_back(std::make_unique<RtMidiBackend>(api));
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

bool RtMidiOutService::ready(RtMidiBackend& b) {
  // A client of a dead server is started over; forget what it had open.
  if (!b.serverAlive()) drop(b);
  return b.ready(options_.clientName, portsChanged_);
}

void RtMidiOutService::drop(RtMidiBackend& b) {
  if (virtualBackend_ == &b) virtualBackend_ = nullptr;
  if (open_ == &b) {
    open_ = nullptr;
    sounding_ = {};
  }
  b.release();
}

// True while a port is open and its server still runs. A port whose
// server died counts as closed from then on.
bool RtMidiOutService::portAlive() {
  if (!open_) return false;
  if (!open_->serverAlive()) {
    open_ = nullptr;
    sounding_ = {};
    return false;
  }
  return true;
}

unsigned RtMidiOutService::deviceCount() {
  finishPreparing();
  snapshot_.clear();
  virtualBackend_ = nullptr;
  for (std::size_t i = 0; i < backends_.size(); ++i) {
    RtMidiBackend& b = *backends_[i];
    if (!ready(b)) continue;
    if (!virtualBackend_ && b.canOpenVirtual()) virtualBackend_ = &b;
    std::map<std::string, unsigned> seen;
    for (std::string& name : b.ports()) {
      const unsigned occurrence = seen[name]++;
      snapshot_.push_back(Entry{i, std::move(name), occurrence});
    }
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
  RtMidiBackend& b = *backends_[entry.backend];
  if (!ready(b)) return MidiResult::BadDeviceId;  // its server is gone, and the port with it
  const MidiResult r = b.open(entry.name, entry.occurrence, options_.portName);
  if (r != MidiResult::NoError) return r;
  open_ = &b;
  sounding_ = {};
  return MidiResult::NoError;
}

std::string RtMidiOutService::virtualPortName() const {
  return virtualBackend_ ? options_.clientName + kVirtualPortSuffix : std::string{};
}

MidiResult RtMidiOutService::openVirtual() {
  if (portAlive()) close();
  RtMidiBackend* b = virtualBackend_;
  if (!b || !ready(*b)) return MidiResult::BadDeviceId;
  const MidiResult r = b->openVirtual(options_.portName);
  if (r != MidiResult::NoError) return r;
  open_ = b;
  sounding_ = {};
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::close() {
  if (!portAlive()) return MidiResult::InvalHandle;
  open_->close();
  open_ = nullptr;
  sounding_ = {};
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::send(const std::uint8_t* bytes, std::size_t size) {
  if (!portAlive()) return MidiResult::InvalHandle;
  const MidiResult room = open_->makeRoom(size);
  // A server that died while we waited took the port with it.
  if (room == MidiResult::NotReady && !portAlive()) return MidiResult::InvalHandle;
  if (room != MidiResult::NoError) return room;
  return open_->send(bytes, size);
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
  for (auto& b : backends_) b->setPortsChanged(portsChanged_);
}

bool RtMidiOutService::notifiesPortChanges() const {
  if (preparing_.valid()) return false;  // not known yet
  bool jackWatched = false;
  for (const auto& b : backends_) {
    if (b->api() == RtMidi::UNIX_JACK) {
      if (!b->watched()) return false;
      jackWatched = true;
    } else if (b->usable()) {
      return false;  // an API that works here and tells nothing
    }
  }
  return jackWatched;
}

int RtMidiOutService::settleMs() const { return open_ ? open_->settleMs() : 0; }

}  // namespace gsod
