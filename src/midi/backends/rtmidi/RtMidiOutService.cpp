#include "midi/backends/rtmidi/RtMidiOutService.h"

#include <chrono>
#include <map>
#include <utility>

#include "midi/ShortMessage.h"
#include "midi/backends/rtmidi/RtMidiApiOut.h"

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
  for (RtMidi::Api api : options_.apis.empty() ? sendingApis() : options_.apis)
    backends_.push_back(Backend{api, nullptr});
}

RtMidiOutService::~RtMidiOutService() {
  finishPreparing();
  open_ = nullptr;
}

bool RtMidiOutService::prepare() {
  if (prepared_) return true;
  if (!preparing_.valid()) {
    preparing_ = std::async(std::launch::async, [this] {
      for (Backend& b : backends_) ready(b);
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

bool RtMidiOutService::ready(Backend& b) {
  if (!b.out) b.out = RtMidiApiOut::create(b.api, options_.clientName);
  return b.out != nullptr;
}

unsigned RtMidiOutService::deviceCount() {
  finishPreparing();
  snapshot_.clear();
  virtualBackend_ = nullptr;
  for (std::size_t i = 0; i < backends_.size(); ++i) {
    Backend& b = backends_[i];
    if (!ready(b)) continue;
    if (!virtualBackend_ && b.out->canOpenVirtual()) virtualBackend_ = b.out.get();
    std::map<std::string, unsigned> seen;
    for (RtMidiApiOut::Port& port : b.out->ports()) {
      const unsigned occurrence = seen[port.name]++;
      snapshot_.push_back(Entry{i, std::move(port.name), occurrence});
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
  if (open_) close();
  if (deviceId >= snapshot_.size()) return MidiResult::BadDeviceId;
  const Entry entry = snapshot_[deviceId];
  Backend& b = backends_[entry.backend];
  if (!ready(b)) return MidiResult::BadDeviceId;
  const MidiResult r = b.out->open(entry.name, entry.occurrence, options_.portName, true);
  if (r != MidiResult::NoError) return r;
  open_ = b.out.get();
  sounding_ = {};
  return MidiResult::NoError;
}

std::string RtMidiOutService::virtualPortName() const {
  return virtualBackend_ ? options_.clientName + kVirtualPortSuffix : std::string{};
}

MidiResult RtMidiOutService::openVirtual() {
  if (open_) close();
  if (!virtualBackend_) return MidiResult::BadDeviceId;
  const MidiResult r = virtualBackend_->openVirtual(options_.portName, true);
  if (r != MidiResult::NoError) return r;
  open_ = virtualBackend_;
  sounding_ = {};
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::close() {
  if (!open_) return MidiResult::InvalHandle;
  open_->close();
  open_ = nullptr;
  sounding_ = {};
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::send(const std::uint8_t* bytes, std::size_t size) {
  if (!open_) return MidiResult::InvalHandle;
  return open_->send(bytes, size, true);
}

MidiResult RtMidiOutService::reset() {
  if (!open_) return MidiResult::InvalHandle;
  MidiResult result = MidiResult::NoError;
  for (const auto& off : sounding_.drainNoteOffs()) {
    const MidiResult r = send(off.data(), off.size());
    if (result == MidiResult::NoError) result = r;
  }
  return result;
}

MidiResult RtMidiOutService::shortMessage(std::uint32_t packed) {
  if (!open_) return MidiResult::InvalHandle;
  const std::vector<std::uint8_t> bytes = unpackShortMessage(packed);
  if (bytes.empty()) return MidiResult::InvalParam;
  const MidiResult r = send(bytes.data(), bytes.size());
  if (r == MidiResult::NoError) sounding_.track(bytes);
  return r;
}

MidiResult RtMidiOutService::prepareHeader(MidiHeader& header) {
  if (!open_) return MidiResult::InvalHandle;
  if (header.data == nullptr) return MidiResult::InvalParam;
  header.flags |= kHeaderPrepared;
  return MidiResult::NoError;
}

MidiResult RtMidiOutService::longMessage(MidiHeader& header) {
  if (!open_) return MidiResult::InvalHandle;
  if (header.data == nullptr || header.length == 0) return MidiResult::InvalParam;
  if (!(header.flags & kHeaderPrepared)) return MidiResult::Unprepared;
  const MidiResult r = send(header.data, header.length);
  if (r == MidiResult::NoError) header.flags |= kHeaderDone;
  return r;
}

bool RtMidiOutService::notifiesPortChanges() const {
  if (preparing_.valid()) return false;  // not known yet
  for (const Backend& b : backends_)
    if (b.out) return false;  // an API that works here and tells nothing
  return true;
}

bool RtMidiOutService::peerGone() const { return open_ && open_->peerGone(); }

}  // namespace gsod
