#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "patch/PatchError.h"
#include "smf/SmfChunks.h"
#include "smf/SmfEvent.h"

namespace gsod {

// What a track's walk hands on for each event.
struct SmfTrackEvent {
  SmfEvent event;
  // A meta or exclusive event's bytes after its length; empty for others.
  std::span<const std::uint8_t> data;
};

// Whether a channel event's status carries over a meta or exclusive
// event. The format says it ends there; lenient players keep it.
enum class SmfRunningStatus { EndedBySystemEvents, KeptOverSystemEvents };

// Reads one MTrk chunk event by event, every access inside the chunk:
// delta times, running status, channel events, meta events and
// exclusive events, a divided exclusive message followed to its F7.
class SmfTrackWalker {
 public:
  SmfTrackWalker(std::span<const std::uint8_t> bytes, const SmfTrackChunk& chunk, SmfRunningStatus runningStatus);

  // Hands on every event up to End of Track (included) or the chunk's end.
  // Stops at the first error, the walk's own or the problem `onEvent`
  // gives (an optional text), its place being the track, the event's
  // number and its byte offset. A template, so that the call made for
  // each event of a large song inlines.
  template <class OnEvent>
  std::optional<PatchError> walk(OnEvent&& onEvent) {
    SmfTrackEvent read;
    while (pos_ < end_) {
      if (auto problem = readNext(read)) return error(std::move(*problem));
      if (auto problem = onEvent(std::as_const(read))) return error(std::move(*problem));
      if (read.event.isEndOfTrack()) break;
    }
    return finish();
  }
  // Where the walk stopped: after End of Track, or the chunk's end.
  std::size_t position() const { return pos_; }

 private:
  // The delta time and the event after it.
  std::optional<std::string> readNext(SmfTrackEvent& read);
  std::optional<PatchError> finish() const;
  std::optional<std::string> readEvent(SmfTrackEvent& event);
  std::optional<std::string> readChannelEvent(SmfEvent& event);
  std::optional<std::string> readMeta(SmfTrackEvent& event);
  std::optional<std::string> readExclusive(SmfTrackEvent& event);
  std::optional<std::string> readData(std::span<const std::uint8_t>& data, const char* what);
  std::optional<std::string> readVlq(std::uint32_t& value, const char* what);
  PatchError error(std::string problem) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_;
  std::size_t end_;
  int track_;
  SmfRunningStatus runningStatusRule_;
  int event_ = 0;
  std::size_t eventOffset_ = 0;
  std::uint32_t tick_ = 0;
  std::uint8_t runningStatus_ = 0;
  bool continuing_ = false;
};

}  // namespace gsod
