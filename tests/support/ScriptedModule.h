#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "midi/backends/recording/RecordingInService.h"
#include "midi/backends/recording/RecordingOutService.h"
#include "support/FakeClock.h"
#include "support/GsModuleModel.h"
#include "support/ReaderRig.h"

namespace gsod::test {

// The module at the far end of a random session: it takes in what went
// out on the recording port (into a GsModuleModel per device), answers
// each data request through the input some ms later from what it holds
// (a range in one DT1 or in parts, in any order), now and then not at all
// or with a broken checksum, and sends a DT1 when its own panel changes a
// value.
//
// Operations:
//   look()            takes the calls made since the last look.
//   run(q, received, ms, toEnd)
//                     runs the queue as a timer would for `ms`, or (toEnd)
//                     until nothing more is due, looking after each step
//                     and delivering each reply when due (then calling
//                     `received`). False when the end took longer.
//   replyDueUs()      when the next reply arrives; nothing when none waits.
//   deliverReply()    the next reply onto the input; false when no input
//                     port was open to take it.
//   panelChange(a, v) the open device's module sets `a` to `v` and says so
//                     on its MIDI OUT (the caller hands it to the input).
//   problems()        every malformed message so far, with its time; a
//                     broken reply the input passed back on is not one.
class ScriptedModule {
 public:
  static constexpr int kMaxReplyDelayMs = 40;

  ScriptedModule(RecordingOutService& out, RecordingInService& in, FakeClock& clock, std::mt19937& rng)
      : out_(out), in_(in), clock_(clock), rng_(rng) {}

  void look() {
    const auto& calls = out_.calls();
    for (; seen_ < calls.size(); ++seen_) {
      const auto& c = calls[seen_];
      if (c.result != MidiResult::NoError) continue;
      if (c.op == Op::Short || c.op == Op::Long) {
        if (broken_.count(c.bytes)) continue;
        const std::string wrong = model_.receive(c.deviceId, c.bytes);
        if (!wrong.empty()) problems_ << wrong << " at " << c.atUs / kUsPerMs << " ms; ";
        if (wrong.empty() && c.bytes.size() > kCommandAt && c.bytes[kCommandAt] == kDataRequest)
          scheduleReply(c);
      }
      // A reset ends the notes the port started, as three-byte note offs.
      if (c.op == Op::Reset)
        for (std::size_t i = 0; i + kShortLength <= c.bytes.size(); i += kShortLength)
          model_.receive(c.deviceId, {c.bytes.begin() + i, c.bytes.begin() + i + kShortLength});
    }
  }

  bool run(SendQueue& queue, const std::function<void()>& received, std::int64_t ms, bool toEnd) {
    const std::int64_t until = clock_.nowUs + ms * kUsPerMs;
    for (;;) {
      const auto next = queue.pump();
      look();
      const auto reply = replyDueUs();
      if (reply && *reply <= until && (!next || *reply <= *next)) {
        if (deliverReply()) received();
        continue;
      }
      if (!next) break;
      if (*next > until) {
        if (toEnd) return false;
        break;
      }
      if (*next > clock_.nowUs) clock_.nowUs = *next;
    }
    if (!toEnd) clock_.nowUs = std::max(clock_.nowUs, until);
    else if (!queue.paused() && queue.readyAt() > clock_.nowUs) clock_.nowUs = queue.readyAt();
    return true;
  }

  std::optional<std::int64_t> replyDueUs() const {
    if (replies_.empty()) return std::nullopt;
    return replies_.front().atUs;
  }
  bool deliverReply() {
    const Reply reply = replies_.front();
    replies_.pop_front();
    if (reply.atUs > clock_.nowUs) clock_.nowUs = reply.atUs;
    return in_.inject(reply.bytes);
  }

  std::vector<std::uint8_t> panelChange(GsAddress at, std::uint8_t value) {
    const std::vector<std::uint8_t> message = gsDataSet({at.high(), at.mid(), at.low(), value});
    model_.receive(out_.openDevice(), message);
    return message;
  }

  const GsModuleState& state(unsigned device) { return model_.state(device); }
  std::string problems() const { return problems_.str(); }

 private:
  using Op = RecordingOutService::Op;
  struct Reply {
    std::int64_t atUs;
    std::vector<std::uint8_t> bytes;
  };
  static constexpr std::int64_t kUsPerMs = 1000;
  static constexpr std::size_t kCommandAt = 4, kShortLength = 3;
  static constexpr std::uint8_t kDataRequest = 0x11;
  static constexpr std::uint8_t kTypeHigh = 0x00, kTypeLow = 0x01;
  static constexpr std::uint8_t kTypeByteBits = 8, kByteMask = 0xFF, kChecksumFlip = 0x01;
  static constexpr std::uint8_t kControllersFrom = 0x1B, kControllersTo = 0x1F;
  // One reply in this many is lost, one in as many gets a broken checksum.
  static constexpr int kOneIn = 12;
  // Where a reply may be cut, from the request's address (0: not cut).
  static constexpr std::uint32_t kMaxCut = 0x1F;

  // What the module holds, byte by byte: the controllers at their
  // defaults (the editor never sends them), the rest as received.
  static ModuleImage imageOf(const GsModuleState& m) {
    const ModuleImage defaults = odModule();
    ModuleImage image;
    for (std::uint8_t offset = kControllersFrom; offset <= kControllersTo; ++offset)
      image[effectAt(offset)] = defaults.at(effectAt(offset));
    if (m.effectType != GsModuleState::kUnknown) {
      image[effectAt(kTypeHigh)] = static_cast<std::uint8_t>(m.effectType >> kTypeByteBits);
      image[effectAt(kTypeLow)] = static_cast<std::uint8_t>(m.effectType & kByteMask);
    }
    for (std::size_t offset = 0; offset < m.effectParams.size(); ++offset)
      if (m.effectParams[offset] != GsModuleState::kUnknown)
        image[effectAt(static_cast<std::uint8_t>(offset))] = static_cast<std::uint8_t>(m.effectParams[offset]);
    for (std::uint8_t block = 0; block < m.assigns.size(); ++block)
      image[assignAt(block)] = static_cast<std::uint8_t>(m.assigns[block]);
    return image;
  }

  // Answers what the module holds of the range asked for: a DT1 per run
  // of known bytes, a run now and then cut in two, each DT1 late by its
  // own delay, lost or broken on its own.
  void scheduleReply(const RecordingOutService::Call& request) {
    const std::uint32_t cut = std::uniform_int_distribution<std::uint32_t>(0, kMaxCut)(rng_);
    for (auto& reply : repliesTo(imageOf(model_.state(request.deviceId)), request.bytes, {cut})) {
      const int fate = std::uniform_int_distribution<int>(0, kOneIn - 1)(rng_);
      if (fate == 0) continue;
      if (fate == 1) {
        reply[reply.size() - 2] ^= kChecksumFlip;
        broken_.insert(reply);
      }
      const int delayMs = std::uniform_int_distribution<int>(1, kMaxReplyDelayMs)(rng_);
      Reply due{request.atUs + delayMs * kUsPerMs, std::move(reply)};
      // A reply to a cancelled request may still be on its way.
      const auto later = std::find_if(replies_.begin(), replies_.end(),
                                      [&due](const Reply& r) { return r.atUs > due.atUs; });
      replies_.insert(later, std::move(due));
    }
  }

  RecordingOutService& out_;
  RecordingInService& in_;
  FakeClock& clock_;
  std::mt19937& rng_;
  GsModuleModel model_;
  std::size_t seen_ = 0;
  std::deque<Reply> replies_;
  std::set<std::vector<std::uint8_t>> broken_;
  std::ostringstream problems_;
};

}  // namespace gsod::test
