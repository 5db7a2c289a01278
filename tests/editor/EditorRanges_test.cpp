// Whatever a caller hands the engine, nothing outside a field's range
// reaches the wire: tone numbers one step past an end wrap round as the
// up-downs step, anything farther is held to the nearest end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/EditorFixture.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using EditorRanges = test::EditorFixture;
using V = std::vector<std::string>;

TEST_F(EditorRanges, OutOfRangeInputsAreHeldToTheirRangesOnTheWire) {
  const struct {
    const char* what;
    std::function<void(Editor&)> act;
    const char* sent;  // the message that carries the held value
  } cases[] = {
      {"program 0 wraps to 128", [](Editor& e) { e.setProgram(0); }, "C0 7F"},
      {"program 129 wraps to 1", [](Editor& e) { e.setProgram(129); }, "C0 00"},
      {"program -40 held to 1", [](Editor& e) { e.setProgram(-40); }, "C0 00"},
      {"program 500 held to 128", [](Editor& e) { e.setProgram(500); }, "C0 7F"},
      {"bank -1 wraps to 127", [](Editor& e) { e.setBank(-1); }, "B0 00 7F"},
      {"bank 128 wraps to 0", [](Editor& e) { e.setBank(128); }, "B0 00 00"},
      {"bank 1000 held to 127", [](Editor& e) { e.setBank(1000); }, "B0 00 7F"},
      {"tone map 9 held to 4", [](Editor& e) { e.setToneMap(9); }, "B0 20 04"},
      {"tone map -2 held to 0", [](Editor& e) { e.setToneMap(-2); }, "B0 20 00"},
      {"pan 300 held to 127", [](Editor& e) { e.setSourcePan(300); }, "B0 0A 7F"},
      {"pan -5 held to 0", [](Editor& e) { e.setSourcePan(-5); }, "B0 0A 00"},
      {"Sel 5 held to 1", [](Editor& e) { e.setParameter(od::Od1Select, 5); },
       "F0 41 10 42 12 40 03 03 01 39 F7"},
      {"Drive -4 held to 0", [](Editor& e) { e.setParameter(od::Od1Drive, -4); },
       "F0 41 10 42 12 40 03 04 00 39 F7"},
      {"Amp 200 held to 3", [](Editor& e) { e.setParameter(od::Od1Amp, 200); },
       "F0 41 10 42 12 40 03 05 03 35 F7"},
      {"Level 128 held to 127 (no change)", [](Editor& e) {
         e.setParameter(od::Od1Drive, 1);
         e.setParameter(od::Level, 128);
       },
       "F0 41 10 42 12 40 03 04 01 38 F7"},
      {"control source 200 held to Bend", [](Editor& e) { e.setParameter(od::ControlSource1, 200); },
       "F0 41 10 42 12 40 03 1B 61 41 F7"},
      {"an offset no row has sends nothing", [](Editor& e) {
         e.setParameter(od::Od1Drive, 2);
         e.setParameter(0x07, 5);
         e.setParameter(0x40, 5);
       },
       "F0 41 10 42 12 40 03 04 02 37 F7"},
      {"device ID 99 held to 32", [](Editor& e) {
         e.setModuleDeviceId(GsDeviceId(99));
         e.setAssigned(true);
       },
       "F0 41 1F 42 12 40 41 22 01 5C F7"},
      {"part 40 held to 16", [](Editor& e) {
         e.selectPart(GsPart(40));
         e.setAssigned(true);
       },
       "F0 41 10 42 12 40 4F 22 01 4E F7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeClock clock;
    RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
    Editor editor{svc, clock.fn()};
    editor.startUp({}, {});
    ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock));
    svc.clearLog();
    c.act(editor);
    ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock));
    const V wire = test::wire(svc);
    EXPECT_NE(std::find(wire.begin(), wire.end(), c.sent), wire.end())
        << "sent: " << ::testing::PrintToString(wire);
    // A parameter change sends its one message, a tone change its four.
    EXPECT_LE(wire.size(), 4u);
  }
}

}  // namespace
}  // namespace gsod
