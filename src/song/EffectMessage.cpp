/*
 * Searches a song's tracks for exclusive events that set the effect and returns them as whole
 * messages in playing order. Each event passes quick tests of status and splitting before its
 * bytes are copied, parsed and matched by address; one that fails a test is skipped without an
 * error. The track and event indices kept with a message point back into the song, so they hold
 * only until its events are moved.
 */
#include "song/EffectMessage.h"

#include <algorithm>
#include <optional>
#include <span>

#include "gs/GsDeviceId.h"
#include "gs/GsMessages.h"
#include "gs/GsSysEx.h"

namespace gsod {

namespace {

constexpr std::uint8_t kStatusBit = 0x80;

// The whole message an exclusive event holds: F0 and its data, or an
// escape's bytes that are one message; nothing for a part of one.
std::optional<std::vector<std::uint8_t>> wholeMessage(const Song& song, const SmfEvent& e) {
  const std::span<const std::uint8_t> data = song.eventData(e);
  std::vector<std::uint8_t> message;
  // An F0 event's data lacks the F0, so it is put back; an escape has to bring its own.
  if (e.status == GsSysEx::kStart) message.push_back(GsSysEx::kStart);
  message.insert(message.end(), data.begin(), data.end());
  if (message.size() < 2 || message.front() != GsSysEx::kStart || message.back() != GsSysEx::kEnd) return std::nullopt;
  // A byte with its top bit set inside would end the message early, so an escape holding two
  // messages in a row is refused here.
  if (!std::all_of(message.begin() + 1, message.end() - 1, [](std::uint8_t b) { return b < kStatusBit; }))
    return std::nullopt;
  return message;
}

// Tests the address of each data byte, not just the first, as a data set may start before the
// effect block and run into it.
bool setsEffect(const GsSysEx::Parsed& parsed) {
  for (std::size_t i = 0; i < parsed.body.size(); ++i) {
    const GsAddress at = parsed.address.plus(static_cast<std::uint32_t>(i));
    if (GsMessages::isInEffectBlock(at) || GsMessages::isEffectAssign(at)) return true;
  }
  return false;
}

}  // namespace

// Needs `bytes` filled; a default EffectMessage has none to index.
std::uint8_t EffectMessage::deviceByte() const { return bytes[GsSysEx::kDeviceOffset]; }

std::vector<EffectMessage> findEffectMessages(const Song& song) {
  std::vector<EffectMessage> found;
  for (std::size_t t = 0; t < song.tracks.size(); ++t) {
    const SongTrack& track = song.tracks[t];
    for (std::size_t i = 0; i < track.events.size(); ++i) {
      const SmfEvent& e = track.events[i];
      if (e.status != GsSysEx::kStart && e.status != GsSysEx::kEnd) continue;
      // The packets of a message split over several events are no setting of ours.
      const bool splitStart = e.status == GsSysEx::kStart && song.eventBytes(e)[e.size - 1] != GsSysEx::kEnd;
      if (splitStart || e.continuation) continue;
      auto message = wholeMessage(song, e);
      if (!message) continue;
      const GsSysEx::Parsed parsed = GsSysEx::parse(*message);
      if (parsed.kind != GsSysEx::Parsed::Kind::Dt1 || !GsDeviceId::isAcceptedByte(parsed.deviceByte)) continue;
      const bool reset = GsMessages::isGsReset(parsed);
      if (!reset && !setsEffect(parsed)) continue;
      found.push_back({static_cast<int>(t), i, e.tick, std::move(*message), reset});
    }
  }
  // Messages were gathered in event order within a track, and the stable sort keeps that order
  // where tick and track are equal.
  std::stable_sort(found.begin(), found.end(), [](const EffectMessage& a, const EffectMessage& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.track < b.track;
  });
  return found;
}

}  // namespace gsod
