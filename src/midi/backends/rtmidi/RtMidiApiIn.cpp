#include "midi/backends/rtmidi/RtMidiApiIn.h"

#include <utility>

#include "midi/MidiInputParser.h"
#include "midi/backends/rtmidi/RtMidiApiOut.h"
#include "midi/backends/rtmidi/RtMidiPortSearch.h"

namespace gsod {

namespace {
// RtMidi's own queue stays unused: the callback takes every message.
constexpr unsigned kUnusedQueueSize = 1;
// RtMidi receives SysEx into buffers of this size and count where the API
// needs buffers of its own (WinMM); ALSA and JACK grow theirs as needed.
// One buffer holds the longest SysEx the parser delivers.
constexpr unsigned kSysExBufferBytes = MidiInputParser::kMaxSysExBytes;
constexpr unsigned kSysExBuffers = 4;
// SysEx in (the module's answers); timing clock, time code and active
// sensing out: they come many times a second, mean nothing to an editor,
// and each would wake the owner.
constexpr bool kIgnoreSysEx = false;
constexpr bool kIgnoreTiming = true;
constexpr bool kIgnoreActiveSensing = true;
}  // namespace

std::unique_ptr<RtMidiApiIn> RtMidiApiIn::create(RtMidi::Api api, const std::string& clientName,
                                                 Received received) {
  if (!rtMidiSystemPresent(api)) return nullptr;
  std::unique_ptr<RtMidiIn> in;
  try {
    in = std::make_unique<RtMidiIn>(api, clientName, kUnusedQueueSize);
  } catch (const RtMidiError&) {
    return nullptr;  // no error callback can be set before the constructor runs
  } catch (const std::exception&) {
    return nullptr;
  }
  if (in->getCurrentApi() != api) return nullptr;  // not compiled in: RtMidi fell back
  std::unique_ptr<RtMidiApiIn> self(new RtMidiApiIn(api, std::move(in), std::move(received)));
  self->in_->setErrorCallback(&RtMidiApiIn::onError, self.get());
  self->in_->setCallback(&RtMidiApiIn::onMessage, self.get());
  self->in_->ignoreTypes(kIgnoreSysEx, kIgnoreTiming, kIgnoreActiveSensing);
  return self;
}

RtMidiApiIn::RtMidiApiIn(RtMidi::Api api, std::unique_ptr<RtMidiIn> in, Received received)
    : api_(api), in_(std::move(in)), received_(std::move(received)) {}

// RtMidi stops its input thread (ALSA) or leaves the server's cycles
// (JACK) before its destructor returns: the callbacks' targets go after.
RtMidiApiIn::~RtMidiApiIn() { in_.reset(); }

void RtMidiApiIn::onMessage(double, std::vector<unsigned char>* message, void* self) {
  if (message && !message->empty()) static_cast<RtMidiApiIn*>(self)->received_(*message);
}

void RtMidiApiIn::onError(RtMidiError::Type type, const std::string&, void* self) {
  if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
  auto* me = static_cast<RtMidiApiIn*>(self);
  if (!me->error_) me->error_ = type;  // the first error says what went wrong
}

std::optional<RtMidiError::Type> RtMidiApiIn::takeError() { return std::exchange(error_, std::nullopt); }

void RtMidiApiIn::configure() { in_->setBufferSize(kSysExBufferBytes, kSysExBuffers); }

std::vector<RtMidiApiIn::Port> RtMidiApiIn::ports() {
  std::vector<Port> result;
  const unsigned n = in_->getPortCount();
  for (unsigned i = 0; i < n; ++i) {
    const std::string raw = in_->getPortName(i);
    if (!raw.empty()) result.push_back(Port{i, stablePortName(api_, raw)});
  }
  takeError();  // a port that vanished while listing is simply not listed
  return result;
}

MidiResult RtMidiApiIn::open(const std::string& name, unsigned occurrence, const std::string& portName,
                             bool serverReachable) {
  close();
  const std::optional<unsigned> index = findRtMidiPort(ports(), name, occurrence);
  if (!index) return MidiResult::BadDeviceId;
  configure();
  takeError();
  in_->openPort(*index, portName);
  if (auto e = takeError()) {
    close();
    return resultFromRtMidiError(*e, serverReachable);
  }
  return in_->isPortOpen() ? MidiResult::NoError : MidiResult::Error;
}

void RtMidiApiIn::close() {
  in_->closePort();
  takeError();
}

}  // namespace gsod
