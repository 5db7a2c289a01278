#pragma once
#include <string>
#include <vector>

namespace gsod {

struct DeviceChoice {
  int selected = -1;  // list position, -1 = none selected
  int deviceId = 0;
};

// Which list entry and device ID start-up picks from the saved list
// position and name. Falls back to position 0 when the saved position is
// off the list or its entry no longer bears the saved name.
DeviceChoice chooseStartupDevice(int savedPosition, const std::string& savedName,
                                 const std::vector<std::string>& entries,
                                 const std::vector<int>& deviceIds, int deviceCount);

}  // namespace gsod
