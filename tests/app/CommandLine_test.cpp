// What --list-devices prints: the outputs as --device takes them, then the
// inputs marked, and a line saying so where a list is empty.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace gsod {
namespace {

TEST(CommandLine, DeviceListNamesOutputsThenMarkedInputs) {
  const struct {
    std::vector<std::string> outputs, inputs;
    const char* printed;
  } cases[] = {
      {{}, {}, "No MIDI output ports.\nNo MIDI input ports.\n"},
      {{"SC-8850:in", "fluidsynth:midi_00"},
       {"kbd:capture"},
       "SC-8850:in\nfluidsynth:midi_00\ninput: kbd:capture\n"},
      {{}, {"kbd:capture", "seq:out"}, "No MIDI output ports.\ninput: kbd:capture\ninput: seq:out\n"},
      {{"SC-8850:in"}, {}, "SC-8850:in\nNo MIDI input ports.\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLine::deviceListText(c.outputs, c.inputs), c.printed);
}

}  // namespace
}  // namespace gsod
