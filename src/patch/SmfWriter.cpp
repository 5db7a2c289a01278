#include "patch/SmfWriter.h"

#include <string_view>

#include "patch/MidiBytesText.h"

namespace gsod {

namespace {

constexpr std::uint16_t kSingleTrackFormat = 0;
constexpr std::uint16_t kTrackCount = 1;
constexpr std::uint32_t kHeaderLength = 6;
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kSetTempo = 0x51;
constexpr std::uint8_t kTempoLength = 3;
constexpr std::uint8_t kEndOfTrack = 0x2F;
constexpr unsigned kByteBits = 8;
constexpr unsigned kVlqBits = 7;
constexpr std::uint8_t kVlqMore = 0x80;
constexpr std::uint8_t kVlqDigits = 0x7F;

void putBigEndian(MidiBytes& out, std::uint32_t value, unsigned size) {
  for (unsigned i = size; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (i * kByteBits)));
}

void putVlq(MidiBytes& out, std::uint32_t value) {
  std::uint8_t groups[5];
  unsigned n = 0;
  do {
    groups[n++] = value & kVlqDigits;
    value >>= kVlqBits;
  } while (value != 0);
  while (n-- > 1) out.push_back(groups[n] | kVlqMore);
  out.push_back(groups[0]);
}

void putId(MidiBytes& out, std::string_view id) { out.insert(out.end(), id.begin(), id.end()); }

}  // namespace

MidiBytes smfBytes(const EffectSound& sound, GsDeviceId device, const EffectCatalog& catalog) {
  MidiBytes track;
  putVlq(track, 0);
  track.insert(track.end(), {kMetaEvent, kSetTempo, kTempoLength});
  putBigEndian(track, kSmfMicrosecondsPerQuarter, kTempoLength);

  std::uint32_t delta = 0;  // the first message at time 0
  for (const MidiBytes& message : patchMessages(sound, device, catalog)) {
    putVlq(track, delta);
    track.push_back(kSysExStart);
    putVlq(track, static_cast<std::uint32_t>(message.size() - 1));  // the bytes after F0
    track.insert(track.end(), message.begin() + 1, message.end());
    delta = kSmfMessageGapTicks;
  }
  putVlq(track, kSmfMessageGapTicks);  // room for the last message before the end
  track.insert(track.end(), {kMetaEvent, kEndOfTrack, 0});

  MidiBytes out;
  putId(out, "MThd");
  putBigEndian(out, kHeaderLength, 4);
  putBigEndian(out, kSingleTrackFormat, 2);
  putBigEndian(out, kTrackCount, 2);
  putBigEndian(out, kSmfTicksPerQuarter, 2);
  putId(out, "MTrk");
  putBigEndian(out, static_cast<std::uint32_t>(track.size()), 4);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace gsod
