#include "patch/SmfReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "patch/EffectDataCollector.h"
#include "patch/MidiBytesText.h"
#include "patch/PatchMessages.h"
#include "smf/SmfChunks.h"
#include "smf/SmfTrackWalker.h"
#include "text/Translated.h"

namespace gsod {

namespace {

// One track's exclusive events joined into whole messages for the collector.
class TrackMessages {
 public:
  explicit TrackMessages(EffectDataCollector& collector) : collector_(collector) {}

  std::optional<std::string> take(const SmfTrackEvent& read) {
    const std::uint8_t status = read.event.status;
    if (status == kSysExEnd && !read.event.continuation) return takeEscape(read.data);
    if (status == kSysExStart) pending_.assign(1, kSysExStart);
    else if (status != kSysExEnd) return std::nullopt;
    const std::span<const std::uint8_t> data = read.data;
    for (std::size_t i = 0; i < data.size(); ++i) {
      const bool last = i + 1 == data.size();
      if (data[i] >= kStatusBit && !(last && data[i] == kSysExEnd))
        return withArgs(translated("SmfReader", "Status byte %1 inside an exclusive message"), {hexByte(data[i])});
    }
    pending_.insert(pending_.end(), data.begin(), data.end());
    if (pending_.back() != kSysExEnd) return std::nullopt;  // continued in an F7 event
    MidiBytes message;
    message.swap(pending_);
    return collector_.take(message);
  }

 private:
  // Bytes sent as they are; only a whole exclusive message among them matters.
  std::optional<std::string> takeEscape(std::span<const std::uint8_t> data) {
    const bool whole = data.size() >= 2 && data.front() == kSysExStart && data.back() == kSysExEnd &&
                       std::all_of(data.begin() + 1, data.end() - 1, [](std::uint8_t b) { return b < kStatusBit; });
    if (!whole) return std::nullopt;
    return collector_.take(data);
  }

  EffectDataCollector& collector_;
  MidiBytes pending_;
};

}  // namespace

PatchReadResult readSmf(std::span<const std::uint8_t> bytes) {
  auto header = readSmfHeader(bytes, 0);
  if (auto* e = std::get_if<PatchError>(&header)) return *e;
  EffectDataCollector collector;
  const auto readTrack = [&](const SmfTrackChunk& chunk) {
    TrackMessages messages(collector);
    return SmfTrackWalker(bytes, chunk, SmfRunningStatus::EndedBySystemEvents).walk([&](const SmfTrackEvent& read) {
      return messages.take(read);
    });
  };
  if (auto e = forEachSmfTrack(bytes, std::get<SmfHeader>(header), readTrack)) return *e;
  if (!collector.content().hasEffectData()) return PatchError{translated("SmfReader", "No effect data in the file"), ""};
  return collector.content();
}

}  // namespace gsod
