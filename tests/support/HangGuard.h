#pragma once
#include <chrono>
#include <functional>

namespace gsod::test {

// Runs `body` on a thread of its own. If it has not returned after
// `limit`, it hangs: the hang is reported, every JackPeer process is
// killed and the test program ends, because a stuck thread can be
// neither joined nor left behind. Not a speed check: give `limit` ample
// room.
void runOrAbortOnHang(const char* what, std::chrono::seconds limit, const std::function<void()>& body);

}  // namespace gsod::test
