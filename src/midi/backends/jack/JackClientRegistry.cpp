#include "midi/backends/jack/JackClientRegistry.h"

namespace gsod {

JackClientRegistry& JackClientRegistry::process() {
  static JackClientRegistry registry;
  return registry;
}

void JackClientRegistry::note(const std::atomic<bool>& ended) {
  std::lock_guard lock(mutex_);
  ends_.insert(&ended);
}

void JackClientRegistry::forget(const std::atomic<bool>& ended) {
  std::lock_guard lock(mutex_);
  ends_.erase(&ended);
}

bool JackClientRegistry::deadClientLeft() const {
  std::lock_guard lock(mutex_);
  for (const std::atomic<bool>* ended : ends_)
    if (ended->load(std::memory_order_acquire)) return true;
  return false;
}

}  // namespace gsod
