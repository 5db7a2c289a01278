// Feeds arbitrary bytes to the MIDI input parser, in two chunkings, and
// checks every message it delivers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "midi/MidiInputParser.h"

namespace {

using gsod::InputMessage;
using gsod::MidiInputParser;

#define INPUT_CHECK(cond)                                                         \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "invariant failed at line %d: %s\n", __LINE__, #cond); \
      std::abort();                                                               \
    }                                                                             \
  } while (0)

constexpr std::uint8_t kStatusBit = 0x80;
constexpr std::uint8_t kSysExStart = 0xF0;
constexpr std::uint8_t kSysExEnd = 0xF7;
constexpr std::uint8_t kRealTimeFirst = 0xF8;
// How many leading input bytes choose the second chunking's cut.
constexpr std::size_t kCutBytes = 2;

bool allData(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes)
    if (b & kStatusBit) return false;
  return true;
}

// The length a message of this status has, written out independently of
// the parser's own table.
std::size_t lengthOf(std::uint8_t status) {
  switch (status >> 4) {
    case 0xC:
    case 0xD: return 2;
    case 0xF:
      if (status == 0xF1 || status == 0xF3) return 2;
      if (status == 0xF2) return 3;
      return 1;
    default: return 3;
  }
}

void checkMessage(const InputMessage& m) {
  const std::vector<std::uint8_t>& b = m.bytes;
  switch (m.kind) {
    case InputMessage::Kind::Channel:
      INPUT_CHECK(!b.empty() && b[0] >= kStatusBit && b[0] < kSysExStart);
      INPUT_CHECK(b.size() == lengthOf(b[0]));
      INPUT_CHECK(allData(std::span(b).subspan(1)));
      break;
    case InputMessage::Kind::SystemCommon:
      INPUT_CHECK(!b.empty() && b[0] > kSysExStart && b[0] < kRealTimeFirst && b[0] != kSysExEnd);
      INPUT_CHECK(b.size() == lengthOf(b[0]));
      INPUT_CHECK(allData(std::span(b).subspan(1)));
      break;
    case InputMessage::Kind::SysEx:
      INPUT_CHECK(b.size() >= 2 && b.size() <= MidiInputParser::kMaxSysExBytes);
      INPUT_CHECK(b.front() == kSysExStart && b.back() == kSysExEnd);
      INPUT_CHECK(allData(std::span(b).subspan(1, b.size() - 2)));
      break;
    case InputMessage::Kind::RealTime:
      INPUT_CHECK(b.size() == 1 && b[0] >= kRealTimeFirst);
      break;
    case InputMessage::Kind::Dropped:
      INPUT_CHECK(m.reason != InputMessage::DropReason::None);
      INPUT_CHECK(m.droppedSize > 0 && m.droppedSize >= b.size());
      INPUT_CHECK(b.size() <= MidiInputParser::kDroppedBytesKept);
      break;
  }
  if (m.kind != InputMessage::Kind::Dropped) INPUT_CHECK(m.reason == InputMessage::DropReason::None);
}

std::vector<InputMessage> parse(std::span<const std::uint8_t> bytes, std::size_t cut) {
  MidiInputParser parser;
  std::vector<InputMessage> out;
  parser.feed(bytes.first(cut), out);
  parser.feed(bytes.subspan(cut), out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::size_t cut = 0;
  for (std::size_t i = 0; i < kCutBytes && i < size; ++i) cut = cut * 256 + data[i];
  cut = size ? cut % (size + 1) : 0;

  // Whole messages only, and the same ones however the input is cut.
  const std::vector<InputMessage> whole = parse(bytes, size);
  for (const InputMessage& m : whole) checkMessage(m);
  INPUT_CHECK(parse(bytes, cut) == whole);

  // What was delivered, sent again, comes back as it is and drops nothing.
  std::vector<std::uint8_t> again;
  std::vector<InputMessage> delivered;
  for (const InputMessage& m : whole) {
    if (m.kind == InputMessage::Kind::Dropped) continue;
    again.insert(again.end(), m.bytes.begin(), m.bytes.end());
    delivered.push_back(m);
  }
  INPUT_CHECK(parse(again, again.size()) == delivered);
  return 0;
}
