#include "midi/backends/MidiBackends.h"

#include <RtMidi.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "midi/CombinedOutService.h"
#include "midi/PreferredInService.h"
#include "midi/backends/rtmidi/RtMidiInService.h"
#include "midi/backends/rtmidi/RtMidiOutService.h"

#if GSOD_HAVE_JACK
#include "midi/backends/jack/JackInService.h"
#include "midi/backends/jack/JackOutService.h"
#endif

namespace gsod {

#if GSOD_HAVE_JACK

namespace {
bool isPortApi(RtMidi::Api api) {
  return api != RtMidi::RTMIDI_DUMMY && api != RtMidi::WEB_MIDI_API && api != RtMidi::UNSPECIFIED;
}

// RtMidi's APIs that ports are used through, but JACK, which is ours;
// ALSA first where it is compiled in.
std::vector<RtMidi::Api> rtMidiApisButJack() {
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  std::vector<RtMidi::Api> apis;
  for (RtMidi::Api api : compiled)
    if (isPortApi(api) && api != RtMidi::UNIX_JACK) apis.push_back(api);
  std::stable_partition(apis.begin(), apis.end(), [](RtMidi::Api a) { return a == RtMidi::LINUX_ALSA; });
  return apis;
}
}  // namespace

std::unique_ptr<MidiOutService> makeOutService() {
  std::vector<std::unique_ptr<MidiOutService>> services;
  if (const auto apis = rtMidiApisButJack(); !apis.empty())
    services.push_back(std::make_unique<RtMidiOutService>(RtMidiOptions{.apis = apis}));
  services.push_back(std::make_unique<JackOutService>());
  return std::make_unique<CombinedOutService>(std::move(services));
}

std::unique_ptr<MidiInService> makeInService() {
  std::vector<std::unique_ptr<MidiInService>> services;
  services.push_back(std::make_unique<JackInService>());
  if (const auto apis = rtMidiApisButJack(); !apis.empty())
    services.push_back(std::make_unique<RtMidiInService>(RtMidiInOptions{.apis = apis}));
  return std::make_unique<PreferredInService>(std::move(services));
}

#else

// Without our JACK backend RtMidi serves JACK too, a client per port.
std::unique_ptr<MidiOutService> makeOutService() { return std::make_unique<RtMidiOutService>(); }
std::unique_ptr<MidiInService> makeInService() { return std::make_unique<RtMidiInService>(); }

#endif

}  // namespace gsod
