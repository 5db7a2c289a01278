#include "midi/backends/rtmidi/RtMidiInService.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "midi/backends/rtmidi/RtMidiApiIn.h"

namespace gsod {

namespace {

bool isPortApi(RtMidi::Api api) {
  return api != RtMidi::RTMIDI_DUMMY && api != RtMidi::WEB_MIDI_API && api != RtMidi::UNSPECIFIED;
}

std::vector<RtMidi::Api> preferredApis(const std::vector<RtMidi::Api>& chosen) {
  if (!chosen.empty()) return chosen;
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  std::vector<RtMidi::Api> apis;
  for (RtMidi::Api first : {RtMidi::UNIX_JACK, RtMidi::LINUX_ALSA})
    if (std::find(compiled.begin(), compiled.end(), first) != compiled.end()) apis.push_back(first);
  for (RtMidi::Api api : compiled)
    if (isPortApi(api) && std::find(apis.begin(), apis.end(), api) == apis.end()) apis.push_back(api);
  return apis;
}
}  // namespace

RtMidiInService::RtMidiInService(RtMidiInOptions options) : options_(std::move(options)) {}

RtMidiInService::~RtMidiInService() {
  finishPreparing();
  release();
}

bool RtMidiInService::prepare() {
  if (prepared_) return true;
  if (!preparing_.valid()) preparing_ = std::async(std::launch::async, [this] { ready(); });
  if (preparing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  finishPreparing();
  return true;
}

void RtMidiInService::finishPreparing() {
  if (!preparing_.valid()) return;
  preparing_.get();
  prepared_ = true;
}

bool RtMidiInService::available() {
  finishPreparing();
  return ready();
}

bool RtMidiInService::ready() {
  if (open_) return true;  // never switch under an open port
  for (RtMidi::Api api : preferredApis(options_.apis)) {
    if (api == api_) return true;  // the best that works is the one in use
    if (start(api)) return true;
  }
  return false;
}

bool RtMidiInService::start(RtMidi::Api api) {
  std::unique_ptr<RtMidiApiIn> in = createIn(api);
  if (!in) return false;
  release();
  in_ = std::move(in);
  api_ = api;
  return true;
}

void RtMidiInService::release() {
  open_ = false;
  in_.reset();
  api_ = RtMidi::UNSPECIFIED;
}

std::unique_ptr<RtMidiApiIn> RtMidiInService::createIn(RtMidi::Api api) {
  return RtMidiApiIn::create(api, options_.clientName,
                             [this](std::span<const std::uint8_t> bytes) { receive(bytes); });
}

bool RtMidiInService::isOwnPort(const std::string& name) const {
  // ALSA names a port "client:port ...".
  return std::any_of(options_.ownClients.begin(), options_.ownClients.end(),
                     [&name](const std::string& client) { return name.starts_with(client + ':'); });
}

unsigned RtMidiInService::portCount() {
  finishPreparing();
  snapshot_.clear();
  if (!ready()) return 0;
  std::map<std::string, unsigned> seen;
  for (RtMidiApiIn::Port& p : in_->ports()) {
    const unsigned occurrence = seen[p.name]++;
    snapshot_.push_back(Entry{std::move(p.name), occurrence});
  }
  return static_cast<unsigned>(snapshot_.size());
}

MidiResult RtMidiInService::portName(InPortIndex port, std::string& name) {
  if (port.value < 0 || static_cast<std::size_t>(port.value) >= snapshot_.size())
    return MidiResult::BadDeviceId;
  name = snapshot_[static_cast<std::size_t>(port.value)].name;
  return MidiResult::NoError;
}

MidiResult RtMidiInService::open(InPortIndex port) {
  finishPreparing();
  if (open_) close();
  if (port.value < 0 || static_cast<std::size_t>(port.value) >= snapshot_.size())
    return MidiResult::BadDeviceId;
  const Entry entry = snapshot_[static_cast<std::size_t>(port.value)];
  if (!ready()) return MidiResult::BadDeviceId;
  markPortOpened();
  const MidiResult r = in_->open(entry.name, entry.occurrence, options_.portName, true);
  open_ = r == MidiResult::NoError;
  return r;
}

MidiResult RtMidiInService::close() {
  finishPreparing();
  if (!open_) return MidiResult::InvalHandle;
  in_->close();
  open_ = false;
  return MidiResult::NoError;
}

bool RtMidiInService::isOpen() const { return open_; }

}  // namespace gsod
