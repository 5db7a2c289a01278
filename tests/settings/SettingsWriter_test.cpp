// The settings writer's thread: snapshots reach the disk in the order they
// were taken, one taken while another waits replaces it, errors come back,
// and neither a wait nor the writer's end hangs on a stuck write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "settings/SettingsWriter.h"

namespace gsod {
namespace {

using namespace std::chrono_literals;

// Far beyond any write here; a wait meant to run out uses kBrief.
constexpr auto kWithin = 20s;
constexpr auto kBrief = 50ms;

// A disk whose writes can be held at the door, recording what got through.
struct FakeDisk {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  int writing = 0;
  std::vector<std::string> written;
  std::vector<std::string> told;
  // Texts whose write fails, with this reason.
  std::string failing;

  // Kept by the writer's thread, which may outlive the writer.
  static SettingsWriter::Write write(std::shared_ptr<FakeDisk> disk) {
    return [disk](const std::string& text) {
      std::unique_lock lock(disk->mutex);
      ++disk->writing;
      disk->changed.notify_all();
      disk->changed.wait(lock, [&] { return !disk->held; });
      disk->written.push_back(text);
      return text == disk->failing ? std::string("disk full") : std::string();
    };
  }
  static SettingsWriter::Written tell(std::shared_ptr<FakeDisk> disk) {
    return [disk](const std::string& error) {
      std::lock_guard lock(disk->mutex);
      disk->told.push_back(error);
    };
  }
  std::vector<std::string> tolds() {
    std::lock_guard lock(mutex);
    return told;
  }
  void hold() {
    std::lock_guard lock(mutex);
    held = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex);
      held = false;
    }
    changed.notify_all();
  }
  bool waitUntilWriting(int n) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kWithin, [&] { return writing >= n; });
  }
  std::vector<std::string> writes() {
    std::lock_guard lock(mutex);
    return written;
  }
};

TEST(SettingsWriter, AnOlderSnapshotNeverOverwritesANewerOne) {
  auto disk = std::make_shared<FakeDisk>();
  SettingsWriter writer(FakeDisk::write(disk), FakeDisk::tell(disk));
  disk->hold();
  writer.submit("first");
  ASSERT_TRUE(disk->waitUntilWriting(1));
  // Taken while the first is on its way: the second is replaced by the
  // third before the thread gets to it.
  const SettingsWriter::Ticket second = writer.submit("second");
  const SettingsWriter::Ticket third = writer.submit("third");
  EXPECT_EQ(writer.waitFor(second, kBrief), std::nullopt);
  disk->release();
  EXPECT_EQ(writer.waitFor(third, kWithin), "");
  EXPECT_EQ(writer.waitFor(second, kWithin), "");
  EXPECT_EQ(disk->writes(), (std::vector<std::string>{"first", "third"}));
  // Each later snapshot is written after the earlier ones, never before.
  for (const char* text : {"fourth", "fifth", "sixth"}) writer.submit(text);
  const SettingsWriter::Ticket last = writer.submit("seventh");
  EXPECT_EQ(writer.waitFor(last, kWithin), "");
  const std::vector<std::string> all = disk->writes();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "seventh");
  const std::vector<std::string> order{"first", "third", "fourth", "fifth", "sixth", "seventh"};
  auto next = order.begin();
  for (const std::string& text : all) {
    next = std::find(next, order.end(), text);
    ASSERT_NE(next, order.end()) << text << " came after a newer snapshot";
    ++next;
  }
}

TEST(SettingsWriter, AFailureIsToldAndWaitedFor) {
  auto disk = std::make_shared<FakeDisk>();
  disk->failing = "bad";
  SettingsWriter writer(FakeDisk::write(disk), FakeDisk::tell(disk));
  EXPECT_EQ(writer.waitFor(writer.submit("bad"), kWithin), "disk full");
  EXPECT_EQ(writer.waitFor(writer.submit("good"), kWithin), "");
  EXPECT_EQ(disk->tolds(), (std::vector<std::string>{"disk full", ""}));
}

// A hung disk holds neither the wait at quit past its time nor the end.
TEST(SettingsWriter, AStuckWriteHoldsNoOneUp) {
  auto disk = std::make_shared<FakeDisk>();
  {
    SettingsWriter writer(FakeDisk::write(disk), FakeDisk::tell(disk));
    disk->hold();
    const SettingsWriter::Ticket ticket = writer.submit("stuck");
    ASSERT_TRUE(disk->waitUntilWriting(1));
    EXPECT_EQ(writer.waitFor(ticket, kBrief), std::nullopt);
  }
  // The thread left behind ends once the disk lets it.
  disk->release();
}

}  // namespace
}  // namespace gsod
