// jack_midi_play: plays scripted MIDI messages into a JACK port.
//
//   jack_midi_play [--name CLIENT] [--to PORT]... [--gap-ms N]
//                  [--timeout-ms N] ITEM...
//
// ITEM is a message in hex ("90 3C 64", any case, spaces optional) or a
// pause "+MS" that delays the next message by MS more milliseconds.
// Messages go out N ms apart (default 0: one after another in the same
// frame), the first in the first cycle after the port is connected.
// CLIENT (default jack_midi_play) runs on the server of
// JACK_DEFAULT_SERVER with port CLIENT:out, connected to every PORT
// (waiting for each to appear and to take the connection); with no
// --to it waits for anyone to connect to it. The waits, and the script
// beyond its own length, give up after --timeout-ms (default 10000).
//
// Prints one line per message as it goes out, flushed at once:
//   <CLOCK_MONOTONIC us> <JACK frame> <hex bytes>
// and ends once the cycle of the last message is over. Status 0: all
// went out; 1: a wait ran out or JACK failed; 2: a bad command line.
#include <cstdio>

#include "support/JackMidiPlayer.h"
#include "support/MidiText.h"
#include "support/ToolArgs.h"

using gsod::test::JackMidiPlayer;
using gsod::test::JackMidiPlayerConfig;
using gsod::test::MidiStamp;
using gsod::test::ScriptedMidi;
using gsod::test::ToolArgs;

namespace {

constexpr long kDefaultTimeoutMs = 10000;
constexpr long kLongestMs = 3600 * 1000;

int usage(const std::string& problem) {
  std::fprintf(stderr,
               "jack_midi_play: %s\n"
               "usage: jack_midi_play [--name CLIENT] [--to PORT]... [--gap-ms N] [--timeout-ms N]\n"
               "                      MESSAGE|+MS...   (MESSAGE: hex bytes, \"90 3C 64\")\n",
               problem.c_str());
  return ToolArgs::kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  JackMidiPlayerConfig config{.clientName = "jack_midi_play", .timeout = std::chrono::milliseconds(kDefaultTimeoutMs)};
  std::chrono::milliseconds gap{0};
  std::vector<std::string> items;
  ToolArgs args(argc, argv);
  while (args.more()) {
    const std::string& arg = args.take();
    if (arg == "--name" || arg == "--to") {
      const auto value = args.value();
      if (!value || value->empty()) return usage(arg + " needs a value");
      if (arg == "--name") config.clientName = *value;
      else config.targets.push_back(*value);
    } else if (arg == "--gap-ms" || arg == "--timeout-ms") {
      const auto ms = ToolArgs::number(args.value(), 0, kLongestMs);
      if (!ms) return usage(arg + " takes a number of milliseconds");
      (arg == "--gap-ms" ? gap : config.timeout) = std::chrono::milliseconds(*ms);
    } else if (arg.starts_with("--")) {
      return usage("unknown option " + arg);
    } else {
      items.push_back(arg);
    }
  }

  std::vector<ScriptedMidi> script;
  std::chrono::microseconds at{0}, pause{0};
  for (const std::string& item : items) {
    if (item.starts_with('+')) {
      const auto ms = ToolArgs::number(item.substr(1), 0, kLongestMs);
      if (!ms) return usage("bad pause " + item);
      pause += std::chrono::milliseconds(*ms);
      continue;
    }
    const auto bytes = gsod::test::parseMidiText(item);
    if (!bytes) return usage("bad message \"" + item + "\"");
    if (!script.empty()) at += gap;
    at += pause;
    pause = {};
    script.push_back({.bytes = *bytes, .at = at});
  }
  if (script.empty()) return usage("no message to play");

  JackMidiPlayer player(config, script);
  std::string error = player.open();
  if (error.empty()) error = player.connect();
  if (error.empty())
    error = player.play([](const ScriptedMidi& m, const MidiStamp& stamp) {
      std::printf("%llu %u %s\n", static_cast<unsigned long long>(stamp.monotonicUs), stamp.frame,
                  gsod::test::midiText(m.bytes).c_str());
      std::fflush(stdout);
    });
  if (!error.empty()) {
    std::fprintf(stderr, "jack_midi_play: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
