#pragma once
#include <semaphore.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>
#include <vector>

#include "midi/SpscByteRing.h"

namespace gsod {

// Takes what an input port receives off JACK's process thread: the
// callback copies each message into a ring taken up front and posts a
// semaphore, neither of which can block it; a thread of ours waits on
// that semaphore and hands the messages, in order, to the receivers, which
// may lock and allocate as they like.
//
// A message the full ring has no room for is dropped and its bytes
// counted; the count goes in front of the next message that fits, so the
// loss reaches the receivers once per run of drops, where it happened.
class JackInputRelay {
 public:
  using Receiver = std::function<void(std::span<const std::uint8_t>)>;
  // Called with the bytes of the messages dropped since the last one delivered.
  using LossReceiver = std::function<void(std::size_t)>;

  // Far more than arrives while our thread waits to be scheduled, even on
  // a loaded machine; the longest message that fits is a little shorter.
  static constexpr std::size_t kDefaultRingBytes = 64 * 1024;

  // Takes the memory and starts the thread.
  JackInputRelay(Receiver receiver, LossReceiver lost, std::size_t ringBytes = kDefaultRingBytes);
  // Stops the thread, see stop().
  ~JackInputRelay();
  JackInputRelay(const JackInputRelay&) = delete;
  JackInputRelay& operator=(const JackInputRelay&) = delete;

  // On the one producing thread (JACK's process callback): never blocks,
  // locks or allocates. offer() each message of a cycle, then endCycle().
  void offer(std::span<const std::uint8_t> message);
  void endCycle();

  // On the owner's thread, once nothing offers any more: hands what the
  // ring still holds (and a loss not yet told) to the receivers, then ends
  // the thread. It takes as long as those receivers do: the thread waits
  // on nothing else.
  void stop();

 private:
  // In front of each message in the ring.
  struct Header {
    std::uint32_t size;
    std::uint64_t lostBefore;
  };
  static constexpr std::size_t kHeaderBytes = sizeof(std::uint32_t) + sizeof(std::uint64_t);

  bool push(std::uint64_t lostBefore, std::span<const std::uint8_t> message);
  void run();
  // Delivers everything the ring holds now.
  void drain();
  Header takeHeader();

  SpscByteRing ring_;
  // Bytes dropped since the last message that went into the ring; only the
  // producer changes it while it runs, the thread takes what is left at stop.
  std::atomic<std::uint64_t> lost_{0};
  // Something went into the ring this cycle: post once, at its end.
  bool offered_ = false;
  sem_t wake_;
  std::atomic<bool> stopping_{false};
  Receiver receiver_;
  LossReceiver lossReceiver_;
  // Where the thread copies a message out of the ring: as long as the
  // longest that fits, taken here rather than while messages arrive.
  std::vector<std::uint8_t> message_;
  std::thread thread_;
};

}  // namespace gsod
