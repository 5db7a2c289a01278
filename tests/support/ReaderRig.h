#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/ModuleReader.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/CallLog.h"
#include "support/FakeClock.h"
#include "support/GsModuleModel.h"
#include "support/HexBytes.h"

namespace gsod::test {

// What a scripted module holds, byte by byte.
using ModuleImage = std::map<GsAddress, std::uint8_t>;

inline constexpr GsAddress effectAt(std::uint8_t offset) { return GsAddress(0x40, 0x03, offset); }
// The assign in part block `block` (parts 1..9 are blocks 1..9, part 10
// block 0, parts 11..16 blocks A..F).
inline constexpr GsAddress assignAt(std::uint8_t block) {
  return GsAddress(0x40, static_cast<std::uint8_t>(0x40 | block), 0x22);
}

// A GS data request (RQ1), its checksum worked out here.
inline std::vector<std::uint8_t> gsRequest(GsAddress at, std::uint32_t size, std::uint8_t device = 0x10) {
  const GsAddress digits = GsAddress::fromValue(size);
  const unsigned sum = at.high() + at.mid() + at.low() + digits.high() + digits.mid() + digits.low();
  return {0xF0, 0x41, device, 0x42, 0x11, at.high(), at.mid(), at.low(), digits.high(), digits.mid(),
          digits.low(), static_cast<std::uint8_t>((128 - sum % 128) % 128), 0xF7};
}

// How a scripted module words a reply: this many bytes more before and
// after those asked for (0 where it holds none).
struct ReplyShape {
  std::uint32_t before = 0;
  std::uint32_t after = 0;
};

// The DT1 a module holding `image` answers `request` with; nothing when it
// lacks a byte asked for.
inline std::optional<std::vector<std::uint8_t>> replyTo(const ModuleImage& image,
                                                        const std::vector<std::uint8_t>& request,
                                                        ReplyShape shape = {}) {
  const GsAddress at(request[5], request[6], request[7]);
  const std::uint32_t size = GsAddress(request[8], request[9], request[10]).value();
  const GsAddress from = GsAddress::fromValue(at.value() - shape.before);
  std::vector<std::uint8_t> data{from.high(), from.mid(), from.low()};
  for (std::uint32_t i = 0; i < shape.before + size + shape.after; ++i) {
    const auto held = image.find(from.plus(i));
    const bool asked = i >= shape.before && i < shape.before + size;
    if (held == image.end() && asked) return std::nullopt;
    data.push_back(held == image.end() ? 0 : held->second);
  }
  return gsDataSet(data, request[2]);
}

// The DT1s a module holding `image` answers `request` with when it
// answers what it holds of a range: one for each run of bytes it holds
// there, each cut again before the offsets `cuts` (counted from the
// request's address); none when it holds no byte asked for.
inline std::vector<std::vector<std::uint8_t>> repliesTo(const ModuleImage& image,
                                                        const std::vector<std::uint8_t>& request,
                                                        const std::vector<std::uint32_t>& cuts = {}) {
  const GsAddress at(request[5], request[6], request[7]);
  const std::uint32_t size = GsAddress(request[8], request[9], request[10]).value();
  std::vector<std::vector<std::uint8_t>> out;
  std::vector<std::uint8_t> run;
  const auto flush = [&] {
    if (run.size() > 3) out.push_back(gsDataSet(run, request[2]));
    run.clear();
  };
  for (std::uint32_t i = 0; i < size; ++i) {
    const auto held = image.find(at.plus(i));
    if (held == image.end() || std::find(cuts.begin(), cuts.end(), i) != cuts.end()) flush();
    if (held == image.end()) continue;
    if (run.empty()) run = {at.plus(i).high(), at.plus(i).mid(), at.plus(i).low()};
    run.push_back(held->second);
  }
  flush();
  return out;
}

// A module holding OD1/OD2 with the data sheet's defaults, the controllers
// at theirs (sources off, depths 0 %, send EQ on), 00 in the bytes of the
// effect block no setting names, and no part assigned.
inline ModuleImage odModule() {
  ModuleImage m{{effectAt(0x00), 0x11}, {effectAt(0x01), 0x03}, {effectAt(0x1B), 0},
                {effectAt(0x1C), 0x40}, {effectAt(0x1D), 0},     {effectAt(0x1E), 0x40},
                {effectAt(0x1F), 1}};
  for (const auto& defaults : {GsModuleModel::typeDefaults(), GsModuleModel::resetSends()})
    for (const auto& [offset, value] : defaults)
      m[effectAt(static_cast<std::uint8_t>(offset))] = static_cast<std::uint8_t>(value);
  for (std::uint8_t offset = 0; offset < 0x20; ++offset) m.emplace(effectAt(offset), 0);
  for (std::uint8_t block = 0; block < 16; ++block) m[assignAt(block)] = 0;
  return m;
}

// The module reader on a recording port (open) and a fake clock; the test
// runs the queue as a timer would and hands the module's replies over.
struct ReaderRig {
  using Result = ModuleReader::Result;
  static constexpr int kReplyDelayMs = 10;

  FakeClock clock;
  SendQueue queue{clock.fn()};
  RecordingOutService svc{RecordingOptions{{"Synth A"}}, clock.fn()};
  MidiPort port{svc, queue};
  GsDeviceId device;
  ModuleReader reader;
  std::vector<Result> results;
  std::int64_t finishedAtMs = -1;

  explicit ReaderRig(const EffectCatalog& catalog = EffectCatalog::builtIn(),
                     const PacingProfile& pacing = PacingProfile::module())
      : reader(port, queue, catalog, [this] { return device; }) {
    svc.open(0);
    svc.clearLog();
    port.setPacing(pacing);
    reader.onFinished = [this](const Result& r) {
      results.push_back(r);
      finishedAtMs = clock.ms();
    };
  }

  // The data requests on the wire so far.
  std::vector<std::vector<std::uint8_t>> requests() const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& c : svc.calls())
      if (c.op == RecordingOutService::Op::Long && c.bytes.size() > 4 && c.bytes[4] == 0x11)
        out.push_back(c.bytes);
    return out;
  }
  // "40 03 00" for each request, in wire order.
  std::vector<std::string> requestedAddresses() const {
    std::vector<std::string> out;
    for (const auto& r : requests()) out.push_back(hex({r[5], r[6], r[7]}));
    return out;
  }
  // Runs the queue until another request is on the wire (true) or nothing
  // more is due (false).
  bool runToNextRequest() {
    const std::size_t seen = requests().size();
    for (;;) {
      const auto next = queue.pump();
      if (requests().size() > seen) return true;
      if (!next) return false;
      if (*next > clock.nowUs) clock.nowUs = *next;
    }
  }
  // A whole read from a module that answers each request with the DT1s
  // `answer` gives, `delayMs` after it went out, one after the other.
  using Answerer = std::function<std::vector<std::vector<std::uint8_t>>(const std::vector<std::uint8_t>&)>;
  void readWith(const Answerer& answer, int delayMs = kReplyDelayMs) {
    ASSERT_TRUE(reader.start());
    while (runToNextRequest()) {
      runQueueFor(queue, clock, delayMs);
      for (const auto& reply : answer(requests().back())) reader.offerReply(reply);
    }
  }
  // ... from a module holding `image`, which answers each request with
  // one DT1 when it holds every byte asked for.
  void readFrom(const ModuleImage& image, int delayMs = kReplyDelayMs, ReplyShape shape = {}) {
    readWith(
        [&](const std::vector<std::uint8_t>& request) {
          std::vector<std::vector<std::uint8_t>> out;
          if (auto reply = replyTo(image, request, shape)) out.push_back(std::move(*reply));
          return out;
        },
        delayMs);
  }
};

}  // namespace gsod::test
