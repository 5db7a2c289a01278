#include <gtest/gtest.h>

#include "midi/DeviceChoice.h"

namespace gsod {
namespace {

struct Case {
  const char* what;
  int savedPosition;
  std::string savedName;
  std::vector<std::string> entries;
  std::vector<int> ids;
  int deviceCount;
  int selected;
  int deviceId;
};

TEST(ChooseStartupDevice, FollowsSavedPositionAndName) {
  const Case cases[] = {
      {"first run: no device is named none", 0, "none", {"A", "B"}, {0, 1}, 2, 0, 0},
      {"saved position and name match", 1, "B", {"A", "B"}, {0, 1}, 2, 1, 1},
      {"name moved to another position", 1, "A", {"B", "C", "A"}, {0, 1, 2}, 3, 0, 0},
      {"position beyond the list", 5, "B", {"A", "B"}, {0, 1}, 2, 0, 0},
      {"negative position", -1, "B", {"A", "B"}, {0, 1}, 2, 0, 0},
      {"beyond the list with an empty name keeps nothing selected", 5, "", {"A", "B"}, {0, 1}, 2,
       -1, 0},
      {"name case matters", 1, "b", {"A", "B"}, {0, 1}, 2, 0, 0},
      // Device 1 has no entry: positions and IDs differ. A saved ID 2
      // read as a position points past the list.
      {"skipped device, saved ID read as position", 2, "C", {"A", "C"}, {0, 2}, 3, 0, 0},
      {"skipped device, position 1 holds ID 2", 1, "C", {"A", "C"}, {0, 2}, 3, 1, 2},
      {"no device at all", 0, "none", {}, {}, 0, -1, 0},
      {"no device, empty saved name", 0, "", {}, {}, 0, -1, 0},
  };
  for (const Case& c : cases) {
    std::vector<PortIndex> ports;
    for (int id : c.ids) ports.push_back(PortIndex{id});
    const DeviceChoice got = chooseStartupDevice(ListPosition{c.savedPosition}, c.savedName,
                                                 c.entries, ports, c.deviceCount);
    EXPECT_EQ(got.selected, ListPosition{c.selected}) << c.what;
    EXPECT_EQ(got.port, PortIndex{c.deviceId}) << c.what;
  }
}

}  // namespace
}  // namespace gsod
