// How long "Read from module" takes under the classic and the module
// pacing: the engine's own schedule on a simulated clock, against a
// module that answers each data request once the request has crossed the
// cable, it has thought for a while, and its reply has crossed back (a
// MIDI cable carries a byte in 320 us). Prints, per pacing and thinking
// time, the time from the read's start to the window holding the answers,
// and the requests it took; once with a module that answers a request for
// a range of bytes, once with one that answers single settings only (the
// requests its owner's manual lists).
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

#include "editor/Editor.h"
#include "gs/GsSysEx.h"
#include "midi/backends/recording/RecordingInService.h"
#include "midi/backends/recording/RecordingOutService.h"

namespace {

using namespace gsod;

constexpr std::int64_t kUsPerByte = 320;
constexpr std::int64_t kUsPerMs = 1000;
constexpr int kThinkingMs[] = {5, 20, 60};
constexpr std::uint8_t kRq1 = 0x11;
constexpr std::size_t kCommandAt = 4;
constexpr std::size_t kAddressAt = 5;
constexpr std::size_t kSizeAt = 8;
constexpr int kByteBits = 8;
constexpr std::uint32_t kTypeSize = 2;  // the largest request the manuals list
constexpr std::uint16_t kLowByte = 0xFF;
constexpr std::int64_t kIdleBeforeReadUs = 1000 * kUsPerMs;
constexpr std::int64_t kSettleLimitUs = 60LL * 1000 * kUsPerMs;

// What the module holds: the effect block of the window's start-up sound
// (the editor's first type with its defaults) and the sixteen assigns.
class BenchModule {
 public:
  BenchModule(const EffectSound& sound, bool answersRanges) : answersRanges_(answersRanges) {
    for (std::uint8_t offset = 0; offset < GsMessages::kEffectBlockSize; ++offset)
      effect_[offset] = static_cast<std::uint8_t>(sound.value(offset));
    effect_[0] = static_cast<std::uint8_t>(sound.type() >> kByteBits);
    effect_[1] = static_cast<std::uint8_t>(sound.type() & kLowByte);
  }

  // One DT1 of the bytes asked for, as far as the module holds them.
  std::optional<std::vector<std::uint8_t>> answer(std::span<const std::uint8_t> request) const {
    const GsAddress at(request[kAddressAt], request[kAddressAt + 1], request[kAddressAt + 2]);
    const std::uint32_t size =
        GsAddress(request[kSizeAt], request[kSizeAt + 1], request[kSizeAt + 2]).value();
    if (size > kTypeSize && !answersRanges_) return std::nullopt;
    std::vector<std::uint8_t> data;
    for (std::uint32_t i = 0; i < size; ++i) {
      const GsAddress byte = at.plus(i);
      if (GsMessages::isInEffectBlock(byte)) data.push_back(effect_[GsMessages::effectOffset(byte)]);
      else if (GsMessages::isEffectAssign(byte)) data.push_back(0);
      else break;
    }
    if (data.empty()) return std::nullopt;
    return GsSysEx::dt1(GsDeviceId{}, at, data);
  }

 private:
  bool answersRanges_;
  std::uint8_t effect_[GsMessages::kEffectBlockSize]{};
};

struct Figures {
  double readMs = 0;
  int requests = 0;
  bool done = false;
};

Figures readOnce(const PacingProfile& pacing, int thinkingMs, bool answersRanges) {
  std::int64_t nowUs = 0;
  const auto clock = [&nowUs] { return nowUs; };
  RecordingOutService out(RecordingOptions{{"Bench module"}}, clock);
  RecordingInService in(RecordingInOptions{.ports = {"Bench module:out"}});
  Editor editor(out, clock);
  editor.input().setService(&in);
  editor.setPacing(pacing);
  editor.input().choose("Bench module:out");
  EditorSettings saved;
  saved.deviceName = "Bench module";
  editor.startUp(saved, {});
  const BenchModule module(editor.sound(), answersRanges);

  struct Reply {
    std::int64_t atUs;
    std::vector<std::uint8_t> bytes;
  };
  std::deque<Reply> replies;
  std::size_t seen = 0;
  int requests = 0;
  std::optional<std::int64_t> finishedUs;
  // Runs the queue and the module until nothing more is due.
  const auto run = [&] {
    for (;;) {
      const auto next = editor.queue().pump();
      for (; seen < out.calls().size(); ++seen) {
        const auto& call = out.calls()[seen];
        if (call.op != RecordingOutService::Op::Long || call.bytes.size() <= kSizeAt + 2 ||
            call.bytes[kCommandAt] != kRq1)
          continue;
        ++requests;
        if (auto bytes = module.answer(call.bytes)) {
          const std::int64_t crossing = static_cast<std::int64_t>(call.bytes.size() + bytes->size()) * kUsPerByte;
          replies.push_back({call.atUs + crossing + thinkingMs * kUsPerMs, std::move(*bytes)});
        }
      }
      if (!replies.empty() && (!next || replies.front().atUs <= *next)) {
        nowUs = std::max(nowUs, replies.front().atUs);
        in.inject(replies.front().bytes);
        replies.pop_front();
        editor.input().receive();
        if (!finishedUs && !editor.input().readingBack()) finishedUs = nowUs;
        continue;
      }
      if (!finishedUs && !editor.input().readingBack()) finishedUs = nowUs;
      if (!next || *next > kSettleLimitUs) return;
      nowUs = std::max(nowUs, *next);
    }
  };
  run();
  // The user asks a while after start-up, with the queue idle.
  nowUs = std::max(nowUs, editor.queue().readyAt()) + kIdleBeforeReadUs;
  requests = 0;
  const std::int64_t startUs = nowUs;
  editor.input().readBack();
  finishedUs.reset();
  run();
  return {.readMs = static_cast<double>(finishedUs.value_or(nowUs) - startUs) / kUsPerMs,
          .requests = requests,
          .done = finishedUs.has_value()};
}

}  // namespace

int main() {
  const struct {
    const char* name;
    PacingProfile pacing;
  } profiles[] = {{"classic", PacingProfile::classic()}, {"module", PacingProfile::module()}};
  std::printf("read-back of the start-up sound (type, its settings, 16 assigns), simulated clock\n");
  std::printf("%-8s %-8s %10s %10s %9s\n", "pacing", "answers", "module ms", "read ms", "requests");
  for (const auto& p : profiles)
    for (bool ranges : {true, false})
      for (int thinking : kThinkingMs) {
        const Figures f = readOnce(p.pacing, thinking, ranges);
        std::printf("%-8s %-8s %10d %10.1f %9d%s\n", p.name, ranges ? "ranges" : "singles", thinking, f.readMs,
                    f.requests, f.done ? "" : "  (not done)");
      }
  return 0;
}
