#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "midi/backends/rtmidi/RtMidiApiOut.h"
#include "midi/backends/rtmidi/RtMidiOutService.h"
#include "midi/ShortMessage.h"
#include "support/JackPeer.h"
#include "support/RtMidiJack.h"

// The device list: port names, what a server offers, and its preparation.
namespace gsod {
namespace {

using test::JackPeer;
using test::RtMidiJack;
using test::idOf;
using test::jackOnly;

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

TEST(RtMidiJackNoServer, ListsNothingAndOpensNothing) {
  JackPeer peer;  // points this process at a server name that nothing runs
  RtMidiOutService out(jackOnly());
  EXPECT_EQ(out.deviceCount(), 0u);
  std::string name;
  EXPECT_EQ(out.deviceName(0, name), MidiResult::BadDeviceId);
  EXPECT_EQ(out.open(0), MidiResult::BadDeviceId);
  EXPECT_EQ(out.shortMessage(packShortMessage(0x90, 0x30, 0x64)), MidiResult::InvalHandle);
  EXPECT_EQ(out.settleMs(), 0);
}

TEST_F(RtMidiJack, ListsInputPortsInServerOrderUnderTheirJackNames) {
  RtMidiOutService out(jackOnly());
  ASSERT_EQ(out.deviceCount(), 2u);
  std::string first, second, none;
  EXPECT_EQ(out.deviceName(0, first), MidiResult::NoError);
  EXPECT_EQ(out.deviceName(1, second), MidiResult::NoError);
  EXPECT_EQ(first, "cap-a:input");
  EXPECT_EQ(second, "cap-b:input");
  EXPECT_EQ(out.deviceName(2, none), MidiResult::BadDeviceId);
  EXPECT_EQ(out.open(2), MidiResult::BadDeviceId);

  // Ports of our own client are not devices, even input ones.
  RtMidiIn ownInput(RtMidi::UNIX_JACK, "gs-od-editor");
  ownInput.openVirtualPort("in");
  ASSERT_EQ(out.open(0), MidiResult::NoError);
  EXPECT_EQ(out.deviceCount(), 2u);

  // Every compiled API is tried; a missing ALSA sequencer costs nothing.
  RtMidiOutService all;
  const unsigned n = all.deviceCount();
  EXPECT_LT(idOf(all, n, "cap-a:input"), idOf(all, n, "cap-b:input"));
  EXPECT_LT(idOf(all, n, "cap-b:input"), n);
}

TEST_F(RtMidiJack, PreparesInTheBackgroundAndListsTheSamePortsAfterwards) {
  RtMidiOutService out(jackOnly());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!out.prepare()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never ready";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(out.notifiesPortChanges());
  ASSERT_EQ(out.deviceCount(), 2u);
  std::string first;
  EXPECT_EQ(out.deviceName(0, first), MidiResult::NoError);
  EXPECT_EQ(first, "cap-a:input");
}

}  // namespace
}  // namespace gsod
