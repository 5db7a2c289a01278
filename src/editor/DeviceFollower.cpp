#include "editor/DeviceFollower.h"

#include <algorithm>
#include <utility>

namespace gsod {

void DeviceFollower::choose(std::string name) {
  chosenName_ = std::move(name);
  gone_ = false;
}

bool DeviceFollower::lose() {
  if (chosenName_.empty() || gone_) return false;
  gone_ = true;
  return true;
}

DeviceFollower::Result DeviceFollower::follow(const std::vector<std::string>& names, bool peerThere) {
  Result result;
  if (chosenName_.empty()) return result;
  // Two ports of one name cannot be told apart: the first stands for both.
  const auto it = std::find(names.begin(), names.end(), chosenName_);
  if (it != names.end()) result.position = static_cast<int>(it - names.begin());
  if (result.position < 0 && !gone_) {
    gone_ = true;
    result.change = Change::Gone;
  } else if (result.position >= 0 && gone_ && peerThere) {
    gone_ = false;
    result.change = Change::Back;
  }
  return result;
}

}  // namespace gsod
