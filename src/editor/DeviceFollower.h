#pragma once
#include <string>
#include <vector>

namespace gsod {

// Follows the chosen device by name while ports come and go: where its
// entry is in a new list, and whether its port has just gone or just come
// back. List positions and device IDs shift as other ports appear; the
// name is what the user chose.
class DeviceFollower {
 public:
  enum class Change { None, Gone, Back };
  struct Result {
    int position = -1;  // of the chosen name in the new list, -1 when absent
    Change change = Change::None;
  };

  // The user (or start-up) chose this device; "" for none.
  void choose(std::string name);
  // A new list of names: where the chosen one is now and what changed.
  // peerThere false: the port, though listed, is not back yet (our own
  // port without a peer).
  Result follow(const std::vector<std::string>& names, bool peerThere = true);
  // The chosen port is known to have gone, though a port of its name may
  // be listed (one that came back at once is another port); true when
  // this is news.
  bool lose();

  const std::string& chosenName() const { return chosenName_; }
  // The chosen port has gone and has not come back yet.
  bool gone() const { return gone_; }

 private:
  std::string chosenName_;
  bool gone_ = false;
};

}  // namespace gsod
