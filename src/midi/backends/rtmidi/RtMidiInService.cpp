#include "midi/backends/rtmidi/RtMidiInService.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "midi/backends/rtmidi/RtMidiApiIn.h"
#include "midi/backends/rtmidi/RtMidiApiOut.h"

#if GSOD_HAVE_JACK
#include "midi/backends/jack/JackSession.h"
#endif

namespace gsod {

namespace {
#if GSOD_HAVE_JACK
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
#endif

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

RtMidiInService::RtMidiInService(RtMidiInOptions options) : options_(std::move(options)) {
#if GSOD_HAVE_JACK
  JackWatch::routeLibraryMessages();
#endif
}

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

bool RtMidiInService::serverAlive() const {
#if GSOD_HAVE_JACK
  return !jack_ || jack_->alive();
#else
  return true;
#endif
}

bool RtMidiInService::ready() {
  // A client of a dead server is useless and unsafe to query.
  if (!serverAlive()) release();
  if (open_) return true;  // never switch under an open port
  for (RtMidi::Api api : preferredApis(options_.apis)) {
    if (api == api_) return true;  // the best that works is the one in use
    if (start(api)) return true;
  }
  return false;
}

bool RtMidiInService::start(RtMidi::Api api) {
#if GSOD_HAVE_JACK
  if (api == RtMidi::UNIX_JACK) {
    std::shared_ptr<JackSession> session =
        JackSession::connect(options_.jackClientName, JackSession::Role::Input);
    if (!session) return false;
    release();
    session->watch().setPortsChanged(this, portsChanged_);
    jack_ = std::move(session);
    api_ = api;
    return true;
  }
#endif
  std::unique_ptr<RtMidiApiIn> in = createIn(api);
  if (!in) return false;
  release();
  in_ = std::move(in);
  api_ = api;
  return true;
}

void RtMidiInService::release() {
#if GSOD_HAVE_JACK
  if (jack_) {
    jack_->ports().removeInput();
    jack_->watch().setPortsChanged(this, nullptr);
    jack_.reset();
  }
#endif
  open_ = false;
  in_.reset();
  api_ = RtMidi::UNSPECIFIED;
}

std::unique_ptr<RtMidiApiIn> RtMidiInService::createIn(RtMidi::Api api) {
  return RtMidiApiIn::create(api, options_.clientName,
                             [this](std::span<const std::uint8_t> bytes) { receive(bytes); });
}

std::vector<std::string> RtMidiInService::listPorts() {
#if GSOD_HAVE_JACK
  if (jack_) return jack_->watch().midiOutputPorts();
#endif
  std::vector<std::string> names;
  for (RtMidiApiIn::Port& p : in_->ports()) names.push_back(std::move(p.name));
  return names;
}

bool RtMidiInService::isOwnPort(const std::string& name) const {
  // JACK and ALSA both name a port "client:port ...".
  return std::any_of(options_.ownClients.begin(), options_.ownClients.end(),
                     [&name](const std::string& client) { return name.starts_with(client + ':'); });
}

unsigned RtMidiInService::portCount() {
  finishPreparing();
  snapshot_.clear();
  if (!ready()) return 0;
  std::map<std::string, unsigned> seen;
  for (std::string& name : listPorts()) {
    const unsigned occurrence = seen[name]++;
    snapshot_.push_back(Entry{std::move(name), occurrence});
  }
  return static_cast<unsigned>(snapshot_.size());
}

MidiResult RtMidiInService::portName(InPortIndex port, std::string& name) {
  if (port.value < 0 || static_cast<std::size_t>(port.value) >= snapshot_.size())
    return MidiResult::BadDeviceId;
  name = snapshot_[port.value].name;
  return MidiResult::NoError;
}

MidiResult RtMidiInService::open(InPortIndex port) {
  finishPreparing();
  if (open_) close();
  if (port.value < 0 || static_cast<std::size_t>(port.value) >= snapshot_.size())
    return MidiResult::BadDeviceId;
  const Entry entry = snapshot_[port.value];
  if (!ready()) return MidiResult::BadDeviceId;  // its server is gone, and the port with it
  markPortOpened();
  MidiResult r = MidiResult::NoError;
#if GSOD_HAVE_JACK
  if (jack_) r = openJack(entry.name);
  else
#endif
    r = in_->open(entry.name, entry.occurrence, options_.portName, true);
  open_ = r == MidiResult::NoError;
  return r;
}

#if GSOD_HAVE_JACK
MidiResult RtMidiInService::openJack(const std::string& source) {
  const std::string mine = jack_->ports().addInput(
      options_.portName,
      [this](std::span<const std::uint8_t> bytes) {
        if (!unasked(bytes)) receive(bytes);
      },
      [this](std::size_t lost) { receiveLoss(lost); });
  if (mine.empty()) return jack_->alive() ? MidiResult::Error : MidiResult::BadDeviceId;
  if (jack_->watch().connectLive(source, mine, kLiveWithinMs)) return MidiResult::NoError;
  jack_->ports().removeInput();
  const std::vector<std::string> sources = jack_->watch().midiOutputPorts();
  const bool listed = std::find(sources.begin(), sources.end(), source) != sources.end();
  return listed ? MidiResult::NotReady : MidiResult::BadDeviceId;
}
#endif

MidiResult RtMidiInService::close() {
  finishPreparing();
  if (open_ && !serverAlive()) release();  // the port went with its server
  if (!open_) return MidiResult::InvalHandle;
#if GSOD_HAVE_JACK
  if (jack_) jack_->ports().removeInput();
  else
#endif
    in_->close();
  open_ = false;
  return MidiResult::NoError;
}

bool RtMidiInService::isOpen() const { return open_ && serverAlive(); }

void RtMidiInService::watchPorts(std::function<void()> changed) {
  finishPreparing();
  portsChanged_ = std::move(changed);
#if GSOD_HAVE_JACK
  if (jack_) jack_->watch().setPortsChanged(this, portsChanged_);
#endif
}

bool RtMidiInService::notifiesPortChanges() const {
  if (preparing_.valid()) return false;  // not known yet
#if GSOD_HAVE_JACK
  return jack_ && jack_->alive();
#else
  return false;
#endif
}

}  // namespace gsod
