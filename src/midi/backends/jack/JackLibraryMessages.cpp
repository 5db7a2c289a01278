#include "midi/backends/jack/JackLibraryMessages.h"

#include <jack/jack.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <mutex>

namespace gsod {

namespace {
constexpr std::size_t kMessageBytes = 256;

// Plain storage only: libjack also calls the handlers from its static
// destructors at exit, after ours have run.
std::mutex messageMutex;
char lastMessage[kMessageBytes];
std::atomic<bool> refusalReported{false};

void keepMessage(const char* text) {
  std::lock_guard lock(messageMutex);
  std::snprintf(lastMessage, sizeof lastMessage, "%s", text ? text : "");
}
}  // namespace

void JackLibraryMessages::route() {
  jack_set_error_function(&keepMessage);
  jack_set_info_function(&keepMessage);
}

void JackLibraryMessages::reportRefusalOnce(unsigned status) {
  if (refusalReported.exchange(true)) return;
  std::lock_guard lock(messageMutex);
  std::fprintf(stderr,
               "gs-od-editor: the JACK server runs but refused a connection (status 0x%x: %s); "
               "its ports are not listed\n",
               status, lastMessage);
}

}  // namespace gsod
