#include "support/HangGuard.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "support/JackPeer.h"

namespace gsod::test {

void runOrAbortOnHang(const char* what, std::chrono::seconds limit, const std::function<void()>& body) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread worker([&] {
    body();
    done.set_value();
  });
  if (finished.wait_for(limit) == std::future_status::timeout) {
    std::fprintf(stderr, "FAILED: %s did not return within %lld s (hang)\n", what,
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    JackPeer::killAllNow();
    std::_Exit(3);
  }
  worker.join();
}

}  // namespace gsod::test
