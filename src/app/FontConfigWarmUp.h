#pragma once
#include <thread>

namespace gsod {

// Reads fontconfig's configuration on a thread of its own while Qt starts,
// instead of on the window's thread when the first text is measured (5 ms
// and more of the time to the first paint). Fontconfig keeps one
// configuration per process, and Qt takes the one made here. Where Qt
// does not use fontconfig, it does nothing. Made first thing in main();
// it waits for the thread when it goes.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();

 private:
  std::jthread thread_;
};

}  // namespace gsod
