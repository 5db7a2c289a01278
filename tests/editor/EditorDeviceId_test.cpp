// The engine addresses every DT1 and the Muse text to the chosen GS device
// ID; only the device byte differs from the default output.
#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "export/MuseText.h"
#include "gs/GsSysEx.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/OdOffsets.h"

namespace gsod {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every kind of DT1 the engine sends: start-up, a parameter, the assign,
// a device switch (which sends the parameter again) and the shutdown.
std::vector<Bytes> exclusiveTraffic(int moduleDeviceId) {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A", "Synth B"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  editor.setModuleDeviceId(GsDeviceId(moduleDeviceId));
  editor.startUp(EditorSettings{}, "");
  editor.setParameter(od::Od2Drive, 100);
  editor.setAssigned(true);
  editor.switchDevice(ListPosition{1});
  editor.shutDown(nullptr);
  EXPECT_TRUE(test::runQueueToEnd(editor.queue(), clock));
  std::vector<Bytes> out;
  for (const auto& c : svc.calls())
    if (c.op == RecordingOutService::Op::Long) out.push_back(c.bytes);
  return out;
}

TEST(EditorDeviceId, EveryDt1CarriesTheDeviceByteAndNothingElseChanges) {
  const std::vector<Bytes> defaults = exclusiveTraffic(GsDeviceId::kFirst);
  ASSERT_EQ(defaults.size(), 9u);
  for (const Bytes& m : defaults) EXPECT_EQ(m[GsSysEx::kDeviceOffset], 0x10) << test::hex(m);

  const struct {
    int id;
    std::uint8_t byte;
  } cases[] = {{18, 0x11}, {32, 0x1F}, {40, 0x1F}};
  for (const auto& c : cases) {
    const std::vector<Bytes> traffic = exclusiveTraffic(c.id);
    ASSERT_EQ(traffic.size(), defaults.size()) << c.id;
    for (std::size_t i = 0; i < traffic.size(); ++i) {
      EXPECT_EQ(traffic[i][GsSysEx::kDeviceOffset], c.byte)
          << c.id << ": " << test::hex(traffic[i]);
      Bytes readdressed = traffic[i];
      readdressed[GsSysEx::kDeviceOffset] = GsDeviceId::kFirstByte;
      EXPECT_EQ(readdressed, defaults[i]) << "checksum and data stay: " << test::hex(traffic[i]);
    }
  }
}

TEST(EditorDeviceId, MuseTextAndTheAccessorFollowTheChoice) {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  const std::string defaultText = editor.museText();
  EXPECT_EQ(editor.moduleDeviceId().byte(), 0x10);
  EXPECT_EQ(editor.moduleDeviceId().number(), 17);

  editor.setModuleDeviceId(GsDeviceId(20));
  EXPECT_EQ(editor.moduleDeviceId().byte(), 0x13);
  EXPECT_EQ(editor.moduleDeviceId().number(), 20);
  const std::string text = editor.museText();
  EXPECT_EQ(text, buildMuseText(editor.sound(), GsDeviceId::fromByte(0x13), editor.catalog()));
  EXPECT_NE(text, defaultText);
  EXPECT_EQ(text.size(), defaultText.size());
}

// A message already queued keeps the address it was queued with.
TEST(EditorDeviceId, QueuedMessagesKeepTheirAddress) {
  test::FakeClock clock;
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  Editor editor{svc, clock.fn()};
  editor.startUp(EditorSettings{}, "");
  editor.setModuleDeviceId(GsDeviceId(18));
  editor.setAssigned(true);
  ASSERT_TRUE(test::runQueueToEnd(editor.queue(), clock));
  EXPECT_EQ(test::wire(svc), (std::vector<std::string>{"F0 41 10 42 12 40 00 7F 00 41 F7",
                                                       "F0 41 10 42 12 40 03 00 11 03 29 F7",
                                                       "F0 41 11 42 12 40 41 22 01 5C F7"}));
}

}  // namespace
}  // namespace gsod
