// How a read ends short of Done: a request nobody answers, messages that
// are no reply, a value out of range, a type the catalog lacks, a cancel;
// and a read's progress and its refusal of a second start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/OdOffsets.h"
#include "support/ReaderRig.h"

namespace gsod {
namespace {

using test::assignAt;
using test::effectAt;
using test::ReaderRig;
using Kind = ModuleReader::Result::Kind;
using Progress = ModuleReader::Progress;
using V = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kBlockRequest = "F0 41 10 42 11 40 03 00 00 00 20 1D F7";
constexpr const char* kTypeRequest = "F0 41 10 42 11 40 03 00 00 00 02 3B F7";

Bytes typeReply() { return test::gsDataSet({0x40, 0x03, 0x00, 0x11, 0x03}); }
// OD1/OD2's whole effect block in one DT1, from device byte `device`.
Bytes blockReply(std::uint8_t device = 0x10) {
  Bytes request = test::hexBytes(kBlockRequest);
  request[2] = device;
  return test::repliesTo(test::odModule(), request).at(0);
}

// The read stops at the first request with no reply: it fails naming that
// address, the reply's time after the request, and nothing goes after it.
TEST(ModuleReaderEnds, ARequestWithNoReplyFailsTheRead) {
  const struct {
    GsAddress silent;
    const char* where;
  } cases[] = {{effectAt(0x00), "40 03 00"},
               {effectAt(od::Od2Drive), "40 03 09"},
               {effectAt(od::SendEq), "40 03 1F"},
               {assignAt(0xA), "40 4A 22"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    test::ModuleImage module = test::odModule();
    module.erase(c.silent);
    ReaderRig rig;
    rig.readFrom(module);
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_EQ(rig.results[0].kind, Kind::Failed);
    EXPECT_EQ(rig.results[0].where(), c.where);
    EXPECT_EQ(rig.requestedAddresses().back(), c.where);
    EXPECT_EQ(rig.finishedAtMs - rig.svc.calls().back().atUs / 1000, ModuleReader::kReplyTimeoutMs);
    EXPECT_FALSE(rig.reader.busy());
  }
}

// Only a checked DT1 from the device read with data in the block answers
// it; anything else is passed on, and the block given up, the type is
// asked for alone.
TEST(ModuleReaderEnds, MessagesThatAreNoReplyAreLeftAlone) {
  Bytes badSum = blockReply();
  badSum[badSum.size() - 2] ^= 1;
  const struct {
    const char* name;
    Bytes message;
  } cases[] = {
      {"bad checksum", badSum},
      {"just after the block", test::gsDataSet({0x40, 0x03, 0x20, 0x11, 0x03})},
      {"just before the block", test::gsDataSet({0x40, 0x02, 0x7F, 0x11})},
      {"another device", blockReply(0x11)},
      {"the request itself, echoed", test::hexBytes(kBlockRequest)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig;
    ASSERT_TRUE(rig.reader.start());
    ASSERT_TRUE(rig.runToNextRequest());
    test::runQueueFor(rig.queue, rig.clock, ReaderRig::kReplyDelayMs);
    EXPECT_FALSE(rig.reader.offerReply(c.message));
    ASSERT_TRUE(rig.runToNextRequest());
    EXPECT_EQ(test::schedule(rig.svc), (V{std::string("t=0 long ") + kBlockRequest,
                                          std::string("t=300 long ") + kTypeRequest}));
    EXPECT_TRUE(rig.results.empty());
  }
}

TEST(ModuleReaderEnds, AReplyBeforeTheRequestWentOutIsNone) {
  ReaderRig rig;
  ASSERT_TRUE(rig.reader.start());
  EXPECT_FALSE(rig.reader.offerReply(typeReply()));
  ASSERT_TRUE(rig.runToNextRequest());
  EXPECT_TRUE(rig.reader.offerReply(typeReply()));
}

// A value out of range ends the read as soon as it is in: in the block's
// answer, or in the answer to its own request from a module that answers
// no block.
TEST(ModuleReaderEnds, AValueOutOfItsRangeStopsTheReadThere) {
  const struct {
    GsAddress at;
    std::uint8_t value;
    bool blockAnswered;
    const char* where;
    const char* lastRequest;
  } cases[] = {{effectAt(od::Od1Amp), 4, true, "40 03 05", "40 03 00"},
               {effectAt(od::ControlSource2), 98, true, "40 03 1D", "40 03 00"},
               {effectAt(od::Od1Amp), 4, false, "40 03 05", "40 03 05"},
               {effectAt(od::SendEq), 2, false, "40 03 1F", "40 03 1F"},
               {assignAt(0x1), 2, true, "40 41 22", "40 41 22"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.where) + (c.blockAnswered ? ", the block answered" : ", no block"));
    test::ModuleImage module = test::odModule();
    module[c.at] = c.value;
    ReaderRig rig;
    rig.readWith([&](const Bytes& request) {
      const bool block = request[10] == 0x20;
      return block && !c.blockAnswered ? std::vector<Bytes>{} : test::repliesTo(module, request);
    });
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_EQ(rig.results[0].kind, Kind::BadReply);
    EXPECT_EQ(rig.results[0].where(), c.where);
    EXPECT_EQ(rig.requestedAddresses().back(), c.lastRequest);
  }
}

TEST(ModuleReaderEnds, ATypeTheCatalogLacksStopsAfterTheType) {
  test::ModuleImage module = test::odModule();
  module[effectAt(0x00)] = 0x7F;
  module[effectAt(0x01)] = 0x01;
  ReaderRig rig;
  rig.readFrom(module);
  ASSERT_EQ(rig.results.size(), 1u);
  EXPECT_EQ(rig.results[0].kind, Kind::UnknownType);
  EXPECT_EQ(rig.results[0].where(), "7F 01");
  EXPECT_EQ(rig.requestedAddresses(), (V{"40 03 00"}));
}

// A cancel ends the read at once: no request of it goes out after, a wait
// for its reply ends, the pacing after a request sent stays. A message
// queued at the cancel shows when the queue goes on. Late replies to the
// request on the wire are consumed until they have brought what it asked.
TEST(ModuleReaderEnds, CancelSendsNothingMoreAndFreesTheQueue) {
  const Bytes probe = test::gsDataSet({0x40, 0x03, 0x16, 0x7F});
  const struct {
    const char* name;
    std::function<void(ReaderRig&)> beforeCancel;  // from the first request out, at t=0
    int probeAtMs;
    Bytes lateReply;
    std::vector<bool> lateConsumed;  // offered twice
  } cases[] = {
      {"waiting for the reply",
       [](ReaderRig& r) { test::runQueueFor(r.queue, r.clock, 100); }, 100, typeReply(), {true, false}},
      {"in the pacing after the request",
       [](ReaderRig& r) { test::runQueueFor(r.queue, r.clock, 10); }, 40, typeReply(), {true, false}},
      {"the next request queued behind other steps",
       [](ReaderRig& r) {
         r.port.wait(500);
         test::runQueueFor(r.queue, r.clock, 5);
         EXPECT_TRUE(r.reader.offerReply(blockReply()));
         test::runQueueFor(r.queue, r.clock, 95);
       },
       540, test::gsDataSet({0x40, 0x41, 0x22, 0x00}), {false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig;
    ASSERT_TRUE(rig.reader.start());
    ASSERT_TRUE(rig.runToNextRequest());
    c.beforeCancel(rig);
    rig.reader.cancel();
    ASSERT_EQ(rig.results.size(), 1u);
    EXPECT_EQ(rig.results[0].kind, Kind::Cancelled);
    EXPECT_FALSE(rig.reader.busy());
    rig.port.sendExclusive(probe, 0);
    ASSERT_TRUE(test::runQueueToEnd(rig.queue, rig.clock));
    EXPECT_EQ(test::schedule(rig.svc), (V{std::string("t=0 long ") + kBlockRequest,
                                          "t=" + std::to_string(c.probeAtMs) + " long " + test::hex(probe)}));
    std::vector<bool> consumed;
    for (int i = 0; i < 2; ++i) consumed.push_back(rig.reader.offerReply(c.lateReply));
    EXPECT_EQ(consumed, c.lateConsumed);
    EXPECT_EQ(rig.results.size(), 1u) << "one result per read";
  }
}

// Progress counts the requests ended of those known; a second start is
// refused while a read is busy; each read takes the device ID given then.
TEST(ModuleReaderEnds, ProgressAndOneReadAtATime) {
  ReaderRig rig;
  int progressCalls = 0;
  rig.reader.onProgress = [&] { ++progressCalls; };
  rig.device = GsDeviceId{18};
  EXPECT_EQ(rig.reader.progress(), (Progress{0, 0}));

  ASSERT_TRUE(rig.reader.start());
  EXPECT_TRUE(rig.reader.busy());
  EXPECT_EQ(rig.reader.progress(), (Progress{0, 17})) << "the block and sixteen assigns";
  ASSERT_TRUE(rig.runToNextRequest());
  EXPECT_EQ(test::hex(rig.requests().back()), "F0 41 11 42 11 40 03 00 00 00 20 1D F7");
  EXPECT_FALSE(rig.reader.start());
  EXPECT_FALSE(rig.reader.offerReply(blockReply())) << "device 17's";
  EXPECT_TRUE(rig.reader.offerReply(blockReply(0x11)));
  ASSERT_TRUE(rig.runToNextRequest());
  EXPECT_EQ(rig.reader.progress(), (Progress{1, 17}));
  EXPECT_EQ(rig.requests().size(), 2u) << "the refused start sent nothing";
  rig.reader.cancel();
  EXPECT_EQ(rig.reader.progress(), (Progress{1, 17}));

  rig.device = GsDeviceId{17};
  rig.results.clear();
  progressCalls = 0;
  rig.readWith([](const Bytes& request) { return test::repliesTo(test::odModule(), request); });
  ASSERT_EQ(rig.results.size(), 1u);
  EXPECT_EQ(rig.results[0].kind, Kind::Done);
  EXPECT_EQ(rig.reader.progress(), (Progress{17, 17}));
  EXPECT_EQ(progressCalls, 1 + 17) << "the start, then each request ended";

  // Given up, the block makes way for the type, then each setting.
  progressCalls = 0;
  rig.readWith([](const Bytes& request) {
    return request[10] == 0x20 ? std::vector<Bytes>{} : test::repliesTo(test::odModule(), request);
  });
  EXPECT_EQ(rig.reader.progress(), (Progress{39, 39})) << "the block, the type, 21 settings, 16 assigns";
  EXPECT_EQ(progressCalls, 1 + 39);
}

}  // namespace
}  // namespace gsod
