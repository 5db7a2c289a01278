#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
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
// after it went out, before the next one goes. The whole effect block is
// asked for first, in one request; a module may answer it in one DT1 or in
// several of its parts, or not at all, since the owner's manuals list
// only single settings as requests. Whatever of the type and its settings
// is still missing then is asked for one at a time (the type first when
// it is missing), then each part's assign, which the manuals place one in
// each part's block. A request is a step of the send queue, paced like
// any exclusive message; the wait for its reply is a step too, which a
// reply ends at once, so nothing blocks or polls. Steps queued in between
// (the user's edits) go out between requests.
//
// Operations:
//   start()          reads with the device ID the getter gives now;
//                    refused (false) while a read is busy.
//   offerReply(msg)  a message from the module. True when it answers this
//                    reader, which consumes it (the caller does not pass it
//                    on): a DT1 from the device read with data inside the
//                    effect block once the block was asked for, or inside
//                    the request on the wire. A later answer of a byte
//                    replaces an earlier one. Late replies to the request
//                    given up or cancelled are consumed too, and ignored,
//                    until they cover what it asked or the next start().
//                    A bad checksum is no reply.
//   cancel()         ends the read at once: requests not yet sent stay
//                    unsent, the wait for a reply ends, onFinished gets
//                    Cancelled.
//   progress()       requests ended and known so far, of the current or
//                    last read (the total grows when settings are asked
//                    for one at a time).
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
    int settings = 0;           // Done: the type, its settings and the assigns read
    std::int64_t elapsedUs = 0;  // from start() to the end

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
    bool tryOnly = false;  // given up, the read goes on
  };

  void sendCurrent();
  // The current request's turn on the wire: false once its read ended.
  bool goingOut(std::uint64_t generation);
  SendQueue::StepResult awaitReply(std::uint64_t generation);
  // The current request has ended: the next one not yet answered goes out,
  // or the read ends.
  void moveOn();
  // Takes what the ended request brought; a result when it ends the read.
  std::optional<Result> settle(const Request& request);
  // The type is known: asks for its settings still missing, in address order.
  void askForMissingSettings();
  bool answered(const Request& request) const;
  // The type's two bytes, once both are in.
  std::optional<std::uint16_t> typeAnswered() const;
  bool has(GsAddress address, std::uint32_t size) const;
  // Stores the bytes of `message` that land on the range; true when any do.
  bool store(const GsSysEx::Parsed& message, GsAddress address, std::uint32_t size);
  // Keeps the bytes `request` still waits for, so late replies are consumed.
  void owe(const Request& request);
  // The first setting of the type, by address, outside its range.
  std::optional<GsAddress> firstOutOfRange() const;
  Result done() const;
  void finish(Result result);
  void progressed();

  MidiPort& port_;
  SendQueue& queue_;
  const EffectCatalog& catalog_;
  DeviceIdFn deviceId_;

  bool busy_ = false;
  // Steps of an ended read see another number and do nothing.
  std::uint64_t generation_ = 0;
  GsDeviceId device_;
  std::int64_t startUs_ = 0;
  std::vector<Request> requests_;
  std::size_t current_ = 0;
  bool sent_ = false;         // the current request is on the wire
  bool blockAsked_ = false;  // the request for the whole effect block went out
  bool awaiting_ = false;     // the wait for its reply is the queue's wait now
  std::int64_t deadlineUs_ = 0;
  std::map<GsAddress, std::uint8_t> answers_;  // the module's bytes so far
  const EffectType* type_ = nullptr;
  std::set<GsAddress> owed_;  // of a request given up or cancelled while on the wire
};

}  // namespace gsod
