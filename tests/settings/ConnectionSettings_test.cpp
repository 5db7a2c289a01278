#include <gtest/gtest.h>

#include "settings/ConnectionSettings.h"

namespace gsod {
namespace {

TEST(ConnectionSettings, LoadHoldsTheDeviceIdToTheGsRange) {
  const struct {
    const char* file;
    int deviceId;
    bool autoReconnect;
    bool monitorShown;
    bool resetOnStart = true;
    bool effectOffOnQuit = true;
  } cases[] = {
      {"", 17, true, true},
      {"[dev]\r\ndevice_id=32\r\nauto_reconnect=0\r\n[window]\r\nmonitor=0\r\n", 32, false, false},
      {"[dev]\r\ndevice_id=16\r\n", 17, true, true},
      {"[dev]\r\ndevice_id=127\r\n", 32, true, true},
      {"[dev]\r\ndevice_id=x\r\n", 17, true, true},
      {"[dev]\r\nreset_on_start=0\r\neffect_off_on_quit=0\r\n", 17, true, true, false, false},
      {"[dev]\r\nreset_on_start=x\r\neffect_off_on_quit=2\r\n", 17, true, true, true, true},
  };
  for (const auto& c : cases) {
    ConnectionSettings s;
    s.load(IniFile::parse(c.file));
    EXPECT_EQ(s.moduleDeviceId.number(), c.deviceId) << c.file;
    EXPECT_EQ(s.autoReconnect, c.autoReconnect) << c.file;
    EXPECT_EQ(s.monitorShown, c.monitorShown) << c.file;
    EXPECT_EQ(s.resetOnStart, c.resetOnStart) << c.file;
    EXPECT_EQ(s.effectOffOnQuit, c.effectOffOnQuit) << c.file;
  }
}

TEST(ConnectionSettings, WritesOnlyWhatDiffersOrIsThereAlready) {
  IniFile ini = IniFile::parse("[window]\r\nHeight=700\r\n[dev]\r\nmap=4\r\n");
  ConnectionSettings s;
  s.save(ini);
  EXPECT_EQ(ini.serialize(), "[window]\r\nHeight=700\r\n\r\n[dev]\r\nmap=4\r\n\r\n");

  s.moduleDeviceId = GsDeviceId(18);
  s.monitorShown = false;
  s.resetOnStart = false;
  s.save(ini);
  EXPECT_EQ(ini.serialize(),
            "[window]\r\nHeight=700\r\nmonitor=0\r\n\r\n[dev]\r\nmap=4\r\ndevice_id=18\r\n"
            "reset_on_start=0\r\n\r\n");

  // Back to the defaults: the keys stay and say so.
  s = ConnectionSettings{};
  s.save(ini);
  EXPECT_EQ(ini.serialize(),
            "[window]\r\nHeight=700\r\nmonitor=1\r\n\r\n[dev]\r\nmap=4\r\ndevice_id=17\r\n"
            "reset_on_start=1\r\n\r\n");
}

}  // namespace
}  // namespace gsod
