#include "midi/DeviceChoice.h"

namespace gsod {

DeviceChoice chooseStartupDevice(int savedPosition, const std::string& savedName,
                                 const std::vector<std::string>& entries,
                                 const std::vector<int>& deviceIds, int deviceCount) {
  const int n = static_cast<int>(entries.size());
  auto select = [&](int pos) {
    DeviceChoice c;
    c.selected = (pos >= 0 && pos < n) ? pos : -1;
    c.deviceId = c.selected >= 0 ? deviceIds[static_cast<std::size_t>(c.selected)] : 0;
    return c;
  };
  DeviceChoice c = select(savedPosition);
  if (c.deviceId > deviceCount) c = select(0);
  const std::string text = c.selected >= 0 ? entries[static_cast<std::size_t>(c.selected)] : "";
  if (text != savedName) c = select(0);
  if (c.deviceId > deviceCount) c.deviceId = 0;
  return c;
}

}  // namespace gsod
