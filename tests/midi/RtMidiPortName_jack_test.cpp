#include <gtest/gtest.h>

#include "midi/backends/rtmidi/RtMidiApiOut.h"

// RtMidi's port names without the numbers that change between runs.
namespace gsod {
namespace {

TEST(RtMidiPortName, DropsOnlyTheNumbersThatChangeBetweenRuns) {
  struct Case {
    RtMidi::Api api;
    const char* raw;
    const char* stable;
  };
  const Case cases[] = {
      {RtMidi::LINUX_ALSA, "Midi Through:Midi Through Port-0 14:0", "Midi Through:Midi Through Port-0"},
      {RtMidi::LINUX_ALSA, "SC-8850:SC-8850 MIDI 1 24:0", "SC-8850:SC-8850 MIDI 1"},
      {RtMidi::LINUX_ALSA, "USB MIDI:USB MIDI 2:0 20:1", "USB MIDI:USB MIDI 2:0"},  // only the last pair
      {RtMidi::WINDOWS_MM, "Microsoft GS Wavetable Synth 0", "Microsoft GS Wavetable Synth"},
      {RtMidi::WINDOWS_MM, "UM-1 12", "UM-1"},
      {RtMidi::UNIX_JACK, "fluidpeer:midi_00", "fluidpeer:midi_00"},
      {RtMidi::UNIX_JACK, "a2j:Midi Through 14:0", "a2j:Midi Through 14:0"},
      {RtMidi::MACOSX_CORE, "IAC Driver Bus 1", "IAC Driver Bus 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(stablePortName(c.api, c.raw), c.stable) << c.raw;
}

}  // namespace
}  // namespace gsod
