#include "midi/backends/rtmidi/RtMidiApiOut.h"

#include <filesystem>
#include <regex>
#include <utility>

#include "midi/backends/rtmidi/RtMidiPortSearch.h"

namespace gsod {

// RtMidi's ALSA constructor prints to stderr (and libasound with it)
// before it throws, and no handler can be set before it runs: look for
// the sequencer device first.
bool rtMidiSystemPresent(RtMidi::Api api) {
  if (api != RtMidi::LINUX_ALSA) return true;
  std::error_code ec;
  return std::filesystem::exists("/dev/snd/seq", ec);
}

bool isPortOfClient(const std::string& port, const std::string& clientName) {
  const auto colon = port.find(':');
  if (colon == std::string::npos) return false;
  const std::string client = port.substr(0, colon);
  if (client == clientName) return true;
  static const std::regex duplicate(R"(-[0-9]+$)");
  return client.starts_with(clientName) && std::regex_match(client.substr(clientName.size()), duplicate);
}

std::string stablePortName(RtMidi::Api api, const std::string& raw) {
  static const std::regex alsaNumbers(R"( [0-9]+:[0-9]+$)");
  static const std::regex winmmIndex(R"( [0-9]+$)");
  switch (api) {
    case RtMidi::LINUX_ALSA: return std::regex_replace(raw, alsaNumbers, "");
    case RtMidi::WINDOWS_MM: return std::regex_replace(raw, winmmIndex, "");
    default: return raw;
  }
}

MidiResult resultFromRtMidiError(RtMidiError::Type type, bool serverReachable) {
  switch (type) {
    case RtMidiError::WARNING:
    case RtMidiError::DEBUG_WARNING: return MidiResult::NoError;
    case RtMidiError::NO_DEVICES_FOUND:
    case RtMidiError::INVALID_DEVICE: return MidiResult::BadDeviceId;
    case RtMidiError::MEMORY_ERROR: return MidiResult::NoMem;
    case RtMidiError::INVALID_PARAMETER: return MidiResult::InvalParam;
    case RtMidiError::DRIVER_ERROR:
      return serverReachable ? MidiResult::Error : MidiResult::NoDriver;
    case RtMidiError::INVALID_USE:
    case RtMidiError::SYSTEM_ERROR:
    case RtMidiError::THREAD_ERROR:
    case RtMidiError::UNSPECIFIED: return MidiResult::Error;
  }
  return MidiResult::Error;
}

std::unique_ptr<RtMidiApiOut> RtMidiApiOut::create(RtMidi::Api api, const std::string& clientName) {
  if (!rtMidiSystemPresent(api)) return nullptr;
  std::unique_ptr<RtMidiOut> out;
  try {
    out = std::make_unique<RtMidiOut>(api, clientName);
  } catch (const RtMidiError&) {
    return nullptr;  // no error callback can be set before the constructor runs
  } catch (const std::exception&) {
    return nullptr;
  }
  if (out->getCurrentApi() != api) return nullptr;  // not compiled in: RtMidi fell back
  std::unique_ptr<RtMidiApiOut> self(new RtMidiApiOut(api, clientName, std::move(out)));
  self->out_->setErrorCallback(&RtMidiApiOut::onError, self.get());
  return self;
}

RtMidiApiOut::RtMidiApiOut(RtMidi::Api api, std::string clientName, std::unique_ptr<RtMidiOut> out)
    : api_(api), clientName_(std::move(clientName)), out_(std::move(out)) {}

void RtMidiApiOut::onError(RtMidiError::Type type, const std::string&, void* self) {
  if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
  auto* me = static_cast<RtMidiApiOut*>(self);
  if (!me->error_) me->error_ = type;  // the first error says what went wrong
}

std::optional<RtMidiError::Type> RtMidiApiOut::takeError() { return std::exchange(error_, std::nullopt); }

bool RtMidiApiOut::isOwnPort(const std::string& name) const { return isPortOfClient(name, clientName_); }

std::vector<RtMidiApiOut::Port> RtMidiApiOut::ports() {
  std::vector<Port> result;
  const unsigned n = out_->getPortCount();
  for (unsigned i = 0; i < n; ++i) {
    const std::string raw = out_->getPortName(i);
    if (raw.empty() || isOwnPort(raw)) continue;
    result.push_back(Port{i, stablePortName(api_, raw)});
  }
  takeError();  // a port that vanished while listing is simply not listed
  return result;
}

MidiResult RtMidiApiOut::open(const std::string& name, unsigned occurrence,
                              const std::string& portName, bool serverReachable) {
  if (out_->isPortOpen()) close();
  const std::optional<unsigned> index = findRtMidiPort(ports(), name, occurrence);
  if (!index) return MidiResult::BadDeviceId;
  takeError();
  const std::string raw = out_->getPortName(*index);
  out_->openPort(*index, portName);
  if (auto e = takeError()) {
    if (out_->isPortOpen()) out_->closePort();
    return resultFromRtMidiError(*e, serverReachable);
  }
  if (!out_->isPortOpen()) return MidiResult::Error;
  openedName_ = raw;
  return MidiResult::NoError;
}

bool RtMidiApiOut::peerGone() const {
  if (openedName_.empty()) return false;
  const unsigned n = out_->getPortCount();
  for (unsigned i = 0; i < n; ++i)
    if (out_->getPortName(i) == openedName_) return false;
  return true;
}

MidiResult RtMidiApiOut::openVirtual(const std::string& portName, bool serverReachable) {
  // A virtual port does not count as open to RtMidi's JACK API, so close
  // whatever there is without asking.
  close();
  takeError();
  out_->openVirtualPort(portName);
  if (auto e = takeError()) {
    out_->closePort();
    return resultFromRtMidiError(*e, serverReachable);
  }
  return MidiResult::NoError;
}

bool RtMidiApiOut::canOpenVirtual() const {
  return api_ == RtMidi::UNIX_JACK || api_ == RtMidi::LINUX_ALSA || api_ == RtMidi::MACOSX_CORE;
}

void RtMidiApiOut::close() {
  openedName_.clear();
  out_->closePort();
  takeError();
}

MidiResult RtMidiApiOut::send(const std::uint8_t* bytes, std::size_t size, bool serverReachable) {
  takeError();
  out_->sendMessage(bytes, size);
  if (auto e = takeError()) return resultFromRtMidiError(*e, serverReachable);
  return MidiResult::NoError;
}

}  // namespace gsod
