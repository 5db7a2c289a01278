#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "effect/EffectCatalog.h"
#include "effect/EffectSound.h"
#include "song/EffectMessage.h"
#include "song/EffectPoint.h"
#include "song/EffectState.h"
#include "song/MeterMap.h"
#include "song/Song.h"
#include "song/SongWriter.h"
#include "song/TempoMap.h"

namespace gsod {

// The waits the song's new messages keep between them, at the song's
// tempo where they lie.
struct SongSpacing {
  int afterResetMs = 0;
  int betweenMessagesMs = 0;
};

// An open song and its effect points, each holding either the file's
// messages or a new sound set for it. The sound at a point is what a
// module holds after playing the song up to and including the point,
// with the new sounds of the points before in place of their messages.
// Removed and added points only change the file on write.
class SongDocument {
 public:
  explicit SongDocument(Song song, const EffectCatalog& catalog = EffectCatalog::builtIn());

  const Song& song() const { return song_; }
  const TempoMap& tempo() const { return tempo_; }
  const MeterMap& meter() const { return meter_; }

  int pointCount() const { return static_cast<int>(points_.size()); }
  std::uint32_t pointTick(int index) const { return points_[static_cast<std::size_t>(index)].place.tick; }
  int pointTrack(int index) const { return points_[static_cast<std::size_t>(index)].place.track; }
  const EffectSound& soundAt(int index) const { return held_[static_cast<std::size_t>(index)].sound(); }
  // What the point's messages set, or would set once written.
  std::string summary(int index) const;
  // Writing would change the point's messages.
  bool changed(int index) const;
  bool modified() const;

  void setSound(int index, const EffectSound& sound);
  // A point at `tick` in the track of the point before it (else the first
  // point's), holding what holds there; an existing point at `tick` is
  // taken instead. Its index.
  int addPoint(std::uint32_t tick);
  // False for the last point left.
  bool removePoint(int index);

  // The file with every changed, added or removed point's messages
  // replaced. New messages go to the point's messages' device, else the
  // song's first effect message's, else `fallbackDevice`.
  SongBytes write(const SongSpacing& spacing, std::uint8_t fallbackDevice) const;

 private:
  struct Point {
    EffectPoint place;
    std::optional<EffectSound> target;
    bool added = false;
  };
  // The held sound before point `index`'s messages, its resets applied.
  EffectState baseOf(int index) const;
  std::vector<std::vector<std::uint8_t>> newMessages(int index, std::uint8_t deviceByte) const;
  std::uint8_t deviceOf(int index, std::uint8_t fallback) const;
  void addEdits(std::vector<TrackEdit>& edits, int index, const SongSpacing& spacing,
                std::uint8_t fallbackDevice) const;
  void recompute();

  const EffectCatalog& catalog_;
  Song song_;
  TempoMap tempo_;
  MeterMap meter_;
  std::vector<EffectMessage> messages_;
  std::vector<Point> points_;
  // The non-reset messages of removed points, gone on write.
  std::vector<std::size_t> removedMessages_;
  // Each point's state after it, in point order.
  std::vector<EffectState> held_;
};

}  // namespace gsod
