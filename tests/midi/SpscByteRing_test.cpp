#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

#include "midi/SpscByteRing.h"

namespace gsod {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes counting(std::size_t count, std::uint8_t first) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

Bytes readAll(SpscByteRing& ring) {
  Bytes out(ring.readable());
  ring.read(out);
  return out;
}

TEST(SpscByteRing, CapacityIsAPowerOfTwoAtLeastTheOneAskedFor) {
  EXPECT_EQ(SpscByteRing(16).capacity(), 16u);
  EXPECT_EQ(SpscByteRing(17).capacity(), 32u);
  EXPECT_EQ(SpscByteRing(0).capacity(), 1u);
}

TEST(SpscByteRing, PiecesComeOutInTheOrderTheyWentIn) {
  SpscByteRing ring(16);
  EXPECT_TRUE(ring.empty());
  ASSERT_TRUE(ring.write(Bytes{1, 2}, Bytes{3}));
  ASSERT_TRUE(ring.write(Bytes{4}));
  EXPECT_FALSE(ring.empty());
  Bytes first(2);
  ring.peek(first);
  EXPECT_EQ(first, (Bytes{1, 2}));
  EXPECT_EQ(ring.readable(), 4u) << "a peek takes nothing";
  ring.skip(1);
  EXPECT_EQ(readAll(ring), (Bytes{2, 3, 4}));
  EXPECT_TRUE(ring.empty());
}

TEST(SpscByteRing, WritesAndReadsAcrossTheEndOfTheMemory) {
  SpscByteRing ring(8);
  // Moves both indices to 6, so the next write wraps after two bytes.
  ASSERT_TRUE(ring.write(counting(6, 0)));
  readAll(ring);
  const Bytes wrapping = counting(7, 100);
  ASSERT_TRUE(ring.write(wrapping));
  Bytes peeked(7);
  ring.peek(peeked);
  EXPECT_EQ(peeked, wrapping);
  EXPECT_EQ(readAll(ring), wrapping);
}

TEST(SpscByteRing, AWriteThatDoesNotFitWholeLeavesTheRingAsItWas) {
  SpscByteRing ring(8);
  ASSERT_TRUE(ring.write(counting(5, 0)));
  EXPECT_FALSE(ring.write(counting(2, 50), counting(2, 60))) << "4 bytes into 3 free";
  EXPECT_EQ(ring.readable(), 5u);
  EXPECT_TRUE(ring.write(counting(3, 70))) << "exactly the space left";
  EXPECT_FALSE(ring.write(Bytes{1}));
  EXPECT_EQ(readAll(ring), (Bytes{0, 1, 2, 3, 4, 70, 71, 72}));
  EXPECT_FALSE(SpscByteRing(8).write(counting(9, 0))) << "longer than the whole ring";
}

TEST(SpscByteRing, DiscardTakesEverythingAndFreesTheSpace) {
  SpscByteRing ring(8);
  ASSERT_TRUE(ring.write(counting(8, 0)));
  ring.discard();
  EXPECT_TRUE(ring.empty());
  EXPECT_TRUE(ring.write(counting(8, 10)));
  EXPECT_EQ(readAll(ring), counting(8, 10));
}

// One thread writes a long counting stream in pieces of varying length,
// retrying what does not fit; another reads in pieces of other lengths.
// Every byte arrives once, in order: a reader that saw an index before the
// bytes behind it, or a writer that overwrote unread bytes, breaks the count.
TEST(SpscByteRing, TwoThreadsPassAStreamWithNothingLostOrReordered) {
  constexpr std::size_t kStreamBytes = 4 * 1024 * 1024;
  SpscByteRing ring(64);
  std::thread writer([&ring] {
    std::size_t sent = 0;
    Bytes piece;
    for (std::size_t round = 0; sent < kStreamBytes; ++round) {
      const std::size_t length = std::min<std::size_t>(1 + round % 23, kStreamBytes - sent);
      piece.resize(length);
      for (std::size_t i = 0; i < length; ++i) piece[i] = static_cast<std::uint8_t>(sent + i);
      const std::size_t split = length / 3;
      while (!ring.write(std::span(piece).first(split), std::span(piece).subspan(split)))
        std::this_thread::yield();
      sent += length;
    }
  });
  std::size_t received = 0, wrong = 0;
  Bytes piece;
  for (std::size_t round = 0; received < kStreamBytes; ++round) {
    const std::size_t want = 1 + round % 31;
    const std::size_t take = std::min(want, ring.readable());
    if (take == 0) {
      std::this_thread::yield();
      continue;
    }
    piece.resize(take);
    ring.read(piece);
    for (std::uint8_t byte : piece) wrong += byte != static_cast<std::uint8_t>(received++);
  }
  writer.join();
  EXPECT_EQ(received, kStreamBytes);
  EXPECT_EQ(wrong, 0u);
  EXPECT_TRUE(ring.empty());
}

}  // namespace
}  // namespace gsod
