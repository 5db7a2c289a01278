#include "patch/SmfWriter.h"

#include "smf/SmfBytes.h"

namespace gsod {

namespace {

constexpr std::uint16_t kSingleTrackFormat = 0;
constexpr std::uint16_t kTrackCount = 1;
constexpr std::uint32_t kHeaderLength = 6;
constexpr std::uint8_t kTempoLength = 3;

}  // namespace

MidiBytes smfBytes(const EffectSound& sound, GsDeviceId device, const EffectCatalog& catalog) {
  MidiBytes track;
  putSmfVlq(track, 0);
  track.insert(track.end(), {kSmfMetaEvent, kSmfSetTempo, kTempoLength});
  putSmfBigEndian(track, kSmfMicrosecondsPerQuarter, kTempoLength);

  std::uint32_t delta = 0;  // the first message at time 0
  for (const MidiBytes& message : patchMessages(sound, device, catalog)) {
    putSmfVlq(track, delta);
    putSmfExclusive(track, message);
    delta = kSmfMessageGapTicks;
  }
  putSmfVlq(track, kSmfMessageGapTicks);  // room for the last message before the end
  track.insert(track.end(), {kSmfMetaEvent, kSmfEndOfTrack, 0});

  MidiBytes out;
  putSmfChunkHeader(out, kSmfHeaderId, kHeaderLength);
  putSmfBigEndian(out, kSingleTrackFormat, kSmfWordSize);
  putSmfBigEndian(out, kTrackCount, kSmfWordSize);
  putSmfBigEndian(out, kSmfTicksPerQuarter, kSmfWordSize);
  putSmfChunkHeader(out, kSmfTrackId, static_cast<std::uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace gsod
