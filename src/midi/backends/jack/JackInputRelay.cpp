#include "midi/backends/jack/JackInputRelay.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>

namespace gsod {

namespace {
// The thread's wait on the semaphore ends at least this often, so a lost
// wake-up would delay messages by this much at worst, never for good.
constexpr std::time_t kWakeAtLeastEverySeconds = 1;
}  // namespace

JackInputRelay::JackInputRelay(Receiver receiver, LossReceiver lost, std::size_t ringBytes)
    : ring_(ringBytes), receiver_(std::move(receiver)), lossReceiver_(std::move(lost)),
      message_(ring_.capacity()) {
  sem_init(&wake_, 0, 0);
  thread_ = std::thread([this] { run(); });
}

JackInputRelay::~JackInputRelay() {
  stop();
  sem_destroy(&wake_);
}

bool JackInputRelay::push(std::uint64_t lostBefore, std::span<const std::uint8_t> message) {
  if (message.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  const auto size = static_cast<std::uint32_t>(message.size());
  std::uint8_t header[kHeaderBytes];
  std::memcpy(header, &size, sizeof size);
  std::memcpy(header + sizeof size, &lostBefore, sizeof lostBefore);
  return ring_.write(header, message);
}

void JackInputRelay::offer(std::span<const std::uint8_t> message) {
  const std::uint64_t lost = lost_.load(std::memory_order_relaxed);
  if (push(lost, message)) {
    if (lost > 0) lost_.store(0, std::memory_order_relaxed);
    offered_ = true;
  } else {
    lost_.store(lost + message.size(), std::memory_order_relaxed);
  }
}

void JackInputRelay::endCycle() {
  // A loss with no message after it yet is told on its own as soon as
  // there is room, rather than when the next message comes.
  if (const std::uint64_t lost = lost_.load(std::memory_order_relaxed); lost > 0 && push(lost, {})) {
    lost_.store(0, std::memory_order_relaxed);
    offered_ = true;
  }
  // sem_post neither blocks nor locks (it may even be called from a
  // signal handler); it enters the kernel only when the thread sleeps.
  if (std::exchange(offered_, false)) sem_post(&wake_);
}

void JackInputRelay::stop() {
  if (!thread_.joinable()) return;
  stopping_.store(true, std::memory_order_release);
  sem_post(&wake_);
  thread_.join();
}

JackInputRelay::Header JackInputRelay::takeHeader() {
  std::uint8_t bytes[kHeaderBytes];
  ring_.read(bytes);
  Header header{};
  std::memcpy(&header.size, bytes, sizeof header.size);
  std::memcpy(&header.lostBefore, bytes + sizeof header.size, sizeof header.lostBefore);
  return header;
}

void JackInputRelay::drain() {
  // A message is published whole, so a header seen means its bytes are there.
  while (ring_.readable() >= kHeaderBytes) {
    const Header header = takeHeader();
    if (header.lostBefore > 0) lossReceiver_(header.lostBefore);
    if (header.size == 0) continue;
    const std::span<std::uint8_t> message(message_.data(), header.size);
    ring_.read(message);
    receiver_(message);
  }
}

void JackInputRelay::run() {
  for (;;) {
    // Read before the drain: whatever was offered before the stop is in
    // the ring by now and goes out with this drain.
    const bool stopping = stopping_.load(std::memory_order_acquire);
    drain();
    if (stopping) break;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += kWakeAtLeastEverySeconds;
    while (sem_clockwait(&wake_, CLOCK_MONOTONIC, &deadline) != 0 && errno == EINTR) {
    }
  }
  // A loss at the very end, with no room left to tell it through the ring.
  if (const std::uint64_t lost = lost_.exchange(0, std::memory_order_acquire); lost > 0) lossReceiver_(lost);
}

}  // namespace gsod
