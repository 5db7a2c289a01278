#pragma once
#include <string>
#include <vector>

#include "midi/PortIndex.h"

namespace gsod {

struct DeviceChoice {
  ListPosition selected;
  PortIndex port;
};

// Which list entry and port start-up picks from the saved list position
// and name. Falls back to position 0 when the saved position is off the
// list or its entry no longer bears the saved name.
DeviceChoice chooseStartupDevice(ListPosition savedPosition, const std::string& savedName,
                                 const std::vector<std::string>& entries,
                                 const std::vector<PortIndex>& ports, int portCount);

}  // namespace gsod
