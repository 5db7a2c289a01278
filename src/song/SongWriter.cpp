/*
 * Rebuilds the file's bytes, encoding anew just the tracks that have an edit and copying
 * everything else. writeSong moves a cursor through the original in file order, and trackBody
 * merges a track's kept events with its sorted inserts through TrackBody, which carries the last
 * tick and running status from one event to the next. In an RMID file the two RIFF lengths are
 * filled in last, once the new sizes are known.
 */
#include "song/SongWriter.h"

#include <algorithm>
#include <optional>
#include <string>

#include "smf/SmfBytes.h"
#include "text/Translated.h"

namespace gsod {

namespace {

constexpr unsigned kByteBits = 8;
constexpr std::uint8_t kFirstSystemStatus = 0xF0;
constexpr std::size_t kRiffSizeOffset = 4;

using Bytes = std::vector<std::uint8_t>;

void setLittleEndian32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (unsigned i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (i * kByteBits));
}

// Writes one track's events with their new neighbours.
class TrackBody {
 public:
  explicit TrackBody(const Song& song) : song_(song) {}

  // An event stored without its status gets it back if the status in force differs: 3C 40 under
  // status 90 becomes 90 3C 40 after an insert. Kept system events leave running_ alone, so events
  // that relied on running status across them are copied unchanged.
  void putKept(const SmfEvent& e, std::uint32_t tick) {
    putDelta(tick);
    const std::uint8_t* bytes = song_.eventBytes(e);
    if (e.running && running_ != e.status) out_.push_back(e.status);
    out_.insert(out_.end(), bytes, bytes + e.size);
    if (e.status < kFirstSystemStatus) running_ = e.status;
  }

  void putInserted(const TrackEdit::Insert& insert) {
    putDelta(insert.tick);
    putSmfExclusive(out_, insert.message);
    // A player that drops running status at an exclusive event must see
    // the next channel event's status.
    running_ = 0;
  }

  std::uint32_t lastTick() const { return lastTick_; }
  Bytes& bytes() { return out_; }
  bool tooLong() const { return tooLong_; }

 private:
  // Deltas count from the last event written, so a removed event's wait passes to the next: with
  // events at 0, 100 and 150, dropping the second gives the third a delta of 150. Ticks must not
  // go backwards, or the unsigned difference wraps.
  void putDelta(std::uint32_t tick) {
    tooLong_ = tooLong_ || tick - lastTick_ > kSmfLargestVlq;
    putSmfVlq(out_, tick - lastTick_);
    lastTick_ = tick;
  }

  const Song& song_;
  Bytes out_;
  std::uint32_t lastTick_ = 0;
  std::uint8_t running_ = 0;
  bool tooLong_ = false;
};

std::optional<Bytes> trackBody(const Song& song, const SongTrack& track, const TrackEdit* edit) {
  TrackBody body(song);
  std::vector<bool> removed(track.events.size(), false);
  std::vector<const TrackEdit::Insert*> inserts;
  if (edit) {
    for (std::size_t i : edit->removed)
      if (i < removed.size()) removed[i] = true;
    for (const TrackEdit::Insert& in : edit->inserts) inserts.push_back(&in);
    // Inserts with the same tick and index keep the order they were given in, which is the order
    // the messages must be sent.
    std::stable_sort(inserts.begin(), inserts.end(), [](const auto* a, const auto* b) {
      return a->tick != b->tick ? a->tick < b->tick : a->before < b->before;
    });
  }
  std::size_t next = 0;
  for (std::size_t i = 0; i < track.events.size(); ++i) {
    const SmfEvent& e = track.events[i];
    if (removed[i]) continue;
    // Nothing may follow End of Track, so all the inserts still waiting go out before it, whatever
    // their tick.
    const bool last = e.isEndOfTrack();
    // What goes before this event: earlier ticks, or its tick and placed before it.
    while (next < inserts.size() &&
           (last || inserts[next]->tick < e.tick || (inserts[next]->tick == e.tick && inserts[next]->before <= i)))
      body.putInserted(*inserts[next++]);
    // With End of Track at 1920 and a last insert at 1958, it is written at 1958 with a delta of
    // 0.
    body.putKept(e, last ? std::max(e.tick, body.lastTick()) : e.tick);
  }
  while (next < inserts.size()) body.putInserted(*inserts[next++]);
  if (body.tooLong()) return std::nullopt;
  const std::uint8_t* tail = song.file.data() + track.tailOffset;
  body.bytes().insert(body.bytes().end(), tail, song.file.data() + track.endOffset);
  return std::move(body.bytes());
}

}  // namespace

SongBytes writeSong(const Song& song, const std::vector<TrackEdit>& edits) {
  Bytes out;
  out.reserve(song.file.size() + song.file.size() / 16);
  const auto copy = [&](std::size_t from, std::size_t to) {
    out.insert(out.end(), song.file.begin() + static_cast<std::ptrdiff_t>(from),
               song.file.begin() + static_cast<std::ptrdiff_t>(to));
  };
  copy(0, song.smfBegin);
  std::size_t cursor = song.smfBegin;
  for (std::size_t t = 0; t < song.tracks.size(); ++t) {
    const SongTrack& track = song.tracks[t];
    const TrackEdit* edit = nullptr;
    // If several edits name one track, the last is used; an edit for a track the song lacks has no
    // effect.
    for (const TrackEdit& e : edits)
      if (e.track == static_cast<int>(t)) edit = &e;
    // Carries over what lies between tracks, such as the header and chunks of other kinds.
    copy(cursor, track.chunkOffset);
    if (!edit) {
      copy(track.chunkOffset, track.endOffset);
    } else {
      const std::optional<Bytes> body = trackBody(song, track, edit);
      if (!body)
        return {{}, withArgs(translated("SongWriter", "Track %1 would need a wait longer than a MIDI file can hold"),
                             {std::to_string(t + 1)})};
      putSmfChunkHeader(out, kSmfTrackId, static_cast<std::uint32_t>(body->size()));
      out.insert(out.end(), body->begin(), body->end());
    }
    cursor = track.endOffset;
  }
  copy(cursor, song.smfEnd);
  if (song.rmid) {
    // Everything before the data is copied unchanged, so the wrapper's offsets hold in the new
    // bytes too. The length leaves out the pad byte: 101 bytes of data are recorded as 101 and
    // take up 102.
    const std::size_t dataSize = out.size() - song.wrapper.dataBegin;
    setLittleEndian32(out, song.wrapper.dataSizeOffset, static_cast<std::uint32_t>(dataSize));
    if (dataSize & 1u) out.push_back(0);  // RIFF chunks keep an even length
    copy(song.wrapper.dataEnd, song.file.size());
    setLittleEndian32(out, kRiffSizeOffset, static_cast<std::uint32_t>(out.size() - kSmfChunkHeaderSize));
  }
  return {std::move(out), {}};
}

}  // namespace gsod
