#include "gs/GsSysEx.h"

#include <gtest/gtest.h>

#include <vector>

namespace gsod {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = GsSysEx::Parsed::Kind;

TEST(GsSysEx, BuildsDt1AndRq1) {
  const std::uint8_t two[] = {0x11, 0x03};
  EXPECT_EQ(GsSysEx::dt1(GsDeviceId{}, GsAddress(0x40, 0x03, 0x00), two),
            (Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x03, 0x00, 0x11, 0x03, 0x29, 0xF7}));
  // RQ1: the size as three 7-bit digits, summed with the address.
  EXPECT_EQ(GsSysEx::rq1(GsDeviceId(18), GsAddress(0x40, 0x03, 0x00), 2),
            (Bytes{0xF0, 0x41, 0x11, 0x42, 0x11, 0x40, 0x03, 0x00, 0x00, 0x00, 0x02, 0x3B, 0xF7}));
  EXPECT_EQ(GsSysEx::rq1(GsDeviceId{}, GsAddress(0x40, 0x41, 0x22), 0x80)[8], 0x00);
  EXPECT_EQ(GsSysEx::rq1(GsDeviceId{}, GsAddress(0x40, 0x41, 0x22), 0x80)[9], 0x01);
}

TEST(GsSysEx, ParsesWhatItBuilds) {
  const std::uint8_t data[] = {0x30, 0x31, 0x32};
  const Bytes dt1 = GsSysEx::dt1(GsDeviceId(20), GsAddress(0x40, 0x03, 0x04), data);
  const GsSysEx::Parsed p = GsSysEx::parse(dt1);
  ASSERT_EQ(p.kind, Kind::Dt1);
  EXPECT_EQ(p.deviceByte, 0x13);
  EXPECT_EQ(p.address, GsAddress(0x40, 0x03, 0x04));
  EXPECT_EQ(Bytes(p.body.begin(), p.body.end()), (Bytes{0x30, 0x31, 0x32}));

  const Bytes rq1 = GsSysEx::rq1(GsDeviceId{}, GsAddress(0x40, 0x03, 0x00), 0x20);
  const GsSysEx::Parsed r = GsSysEx::parse(rq1);
  ASSERT_EQ(r.kind, Kind::Rq1);
  EXPECT_EQ(r.requestSize(), 0x20u);
  EXPECT_EQ(GsSysEx::parse(dt1).requestSize(), 0u);
}

TEST(GsSysEx, TellsWhatIsWrongWithAMessage) {
  const struct {
    const char* what;
    Bytes message;
    Kind kind;
  } cases[] = {
      {"another maker", {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, Kind::NotGs},
      {"another Roland model", {0xF0, 0x41, 0x10, 0x16, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, Kind::NotGs},
      {"universal", {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, Kind::NotGs},
      {"no end", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41}, Kind::NotGs},
      {"only a header", {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7}, Kind::Incomplete},
      {"no data", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x41, 0xF7}, Kind::Incomplete},
      {"status byte inside", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x90, 0x7F, 0x00, 0x41, 0xF7}, Kind::Malformed},
      {"bad sum", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x42, 0xF7}, Kind::BadChecksum},
      {"other command", {0xF0, 0x41, 0x10, 0x42, 0x13, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, Kind::OtherCommand},
      {"reset", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, Kind::Dt1},
  };
  for (const auto& c : cases) EXPECT_EQ(GsSysEx::parse(c.message).kind, c.kind) << c.what;
  const GsSysEx::Parsed bad = GsSysEx::parse(cases[7].message);
  EXPECT_EQ(bad.expectedSum, 0x41);
  EXPECT_EQ(bad.foundSum, 0x42);
}

// A reply's data against the range asked for: inside, around, across
// either end, beside it, and what is no DT1.
TEST(GsSysEx, TheDataOfADt1ThatLandsInARange) {
  const GsAddress block(0x40, 0x03, 0x00);
  const auto dt1 = [](GsAddress at, Bytes data) { return GsSysEx::dt1(GsDeviceId{}, at, data); };
  const struct {
    const char* what;
    Bytes message;
    GsAddress from;
    Bytes bytes;
  } cases[] = {
      {"inside", dt1(GsAddress(0x40, 0x03, 0x04), {1, 2}), GsAddress(0x40, 0x03, 0x04), {1, 2}},
      {"the whole range and more", dt1(GsAddress(0x40, 0x02, 0x7F), Bytes(0x22, 7)), block, Bytes(0x20, 7)},
      {"across the start", dt1(GsAddress(0x40, 0x02, 0x7E), {1, 2, 3}), block, {3}},
      {"across the end", dt1(GsAddress(0x40, 0x03, 0x1E), {1, 2, 3}), GsAddress(0x40, 0x03, 0x1E), {1, 2}},
      {"just after", dt1(GsAddress(0x40, 0x03, 0x20), {1}), GsAddress(), {}},
      {"just before", dt1(GsAddress(0x40, 0x02, 0x7F), {1}), GsAddress(), {}},
      {"a request", GsSysEx::rq1(GsDeviceId{}, block, 0x20), GsAddress(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GsSysEx::Parsed parsed = GsSysEx::parse(c.message);
    const GsSysEx::DataRun run = GsSysEx::dataWithin(parsed, block, 0x20);
    EXPECT_EQ(Bytes(run.bytes.begin(), run.bytes.end()), c.bytes);
    if (!c.bytes.empty()) {
      EXPECT_EQ(run.address, c.from);
    }
  }
}

}  // namespace
}  // namespace gsod
