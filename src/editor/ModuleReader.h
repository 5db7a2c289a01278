#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "gs/GsAddress.h"
#include "gs/GsDeviceId.h"
#include "gs/GsSysEx.h"
#include "midi/MidiPort.h"
#include "midi/SendQueue.h"

namespace gsod {

// Reads the insertion effect back from the module with GS data requests
// (RQ1), one at a time: each is answered, or given up kReplyTimeoutMs
// after it went out, before the next one goes. The type comes first; then
// every setting the catalog describes for the type the module answered,
// in address order, then each part's assign. A request is a step of the
// send queue, paced like any exclusive message; the wait for its reply is
// a step too, which a reply ends at once, so nothing blocks or polls.
// Steps queued in between (the user's edits) go out between requests.
//
// Operations:
//   start()          reads with the device ID the getter gives now;
//                    refused (false) while a read is busy.
//   offerReply(msg)  a message from the module. True when it answers a
//                    request of this reader, which consumes it (the caller
//                    does not pass it on): a DT1 from the device read whose
//                    data covers the address asked for. One late reply to
//                    the request given up or cancelled is consumed too, and
//                    ignored, until the next start(). A bad checksum is no
//                    reply.
//   cancel()         ends the read at once: requests not yet sent stay
//                    unsent, the wait for a reply ends, onFinished gets
//                    Cancelled.
//   progress()       requests answered and known so far, of the current
//                    or last read (the total grows once the type is known).
// onFinished hears once per read how it ended; only a read answered in
// full is Done.
class ModuleReader {
 public:
  static constexpr int kReplyTimeoutMs = 300;

  struct Result {
    enum class Kind {
      Done,         // `sound` holds what the module holds
      Failed,       // no reply in time to the request at `address`
      BadReply,     // the value at `address` is outside its setting's range
      UnknownType,  // the module holds `type`, which the catalog lacks
      Cancelled
    };
    Kind kind = Kind::Cancelled;
    EffectSound sound;  // Done: the type read, its values, the parts' assigns
    GsAddress address;
    std::uint16_t type = 0;

    // "40 03 04" (Failed, BadReply), "7F 01" (UnknownType), else "".
    std::string where() const;
  };
  struct Progress {
    int answered = 0;
    int total = 0;
    bool operator==(const Progress&) const = default;
  };
  using DeviceIdFn = std::function<GsDeviceId()>;

  ModuleReader(MidiPort& port, SendQueue& queue, const EffectCatalog& catalog, DeviceIdFn deviceId);
  ModuleReader(const ModuleReader&) = delete;
  ModuleReader& operator=(const ModuleReader&) = delete;

  bool start();
  bool offerReply(const GsSysEx::Parsed& message);
  // One whole exclusive message, F0 .. F7.
  bool offerReply(std::span<const std::uint8_t> message) { return offerReply(GsSysEx::parse(message)); }
  void cancel();

  bool busy() const { return busy_; }
  Progress progress() const;

  std::function<void(const Result&)> onFinished;
  // A request was answered, or a read started.
  std::function<void()> onProgress;

 private:
  struct Request {
    GsAddress address;
    std::uint32_t size = 0;
  };

  void sendCurrent();
  // The current request's turn on the wire: false once its read ended.
  bool goingOut(std::uint64_t generation);
  SendQueue::StepResult awaitReply(std::uint64_t generation);
  // Takes the answer to the current request; a result when it ends the read.
  std::optional<Result> take(const Request& request);
  void finish(const Result& result);
  void progressed();

  MidiPort& port_;
  SendQueue& queue_;
  const EffectCatalog& catalog_;
  DeviceIdFn deviceId_;

  bool busy_ = false;
  // Steps of an ended read see another number and do nothing.
  std::uint64_t generation_ = 0;
  GsDeviceId device_;
  std::vector<Request> requests_;
  std::size_t current_ = 0;
  bool sent_ = false;      // the current request is on the wire
  bool awaiting_ = false;  // the wait for its reply is the queue's wait now
  std::int64_t deadlineUs_ = 0;
  std::vector<std::uint8_t> answer_;
  const EffectType* type_ = nullptr;
  EffectSound sound_;
  std::optional<Request> unanswered_;  // given up or cancelled while on the wire
};

}  // namespace gsod
