#include "midi/DeviceChoice.h"

namespace gsod {

DeviceChoice chooseStartupDevice(ListPosition savedPosition, const std::string& savedName,
                                 const std::vector<std::string>& entries,
                                 const std::vector<PortIndex>& ports, int portCount) {
  const int n = static_cast<int>(entries.size());
  auto select = [&](int pos) {
    DeviceChoice c;
    c.selected = (pos >= 0 && pos < n) ? ListPosition{pos} : ListPosition{};
    c.port = c.selected.isNone() ? PortIndex{} : ports[static_cast<std::size_t>(c.selected.value)];
    return c;
  };
  DeviceChoice c = select(savedPosition.value);
  if (c.port.value > portCount) c = select(0);
  const std::string text = c.selected.isNone() ? "" : entries[static_cast<std::size_t>(c.selected.value)];
  if (text != savedName) c = select(0);
  if (c.port.value > portCount) c.port = PortIndex{};
  return c;
}

}  // namespace gsod
