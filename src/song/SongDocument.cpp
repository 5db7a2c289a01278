/*
 * Keeps the list of places where a song sets effects, works out the sound held at each, and turns
 * edits into track changes for the writer. The constructor scans the song once into messages_;
 * points and removedMessages_ refer to its entries by index, so that vector must not change
 * afterwards. Each edit alters points_ and then calls recompute, which keeps held_ parallel to it.
 * song_ itself is never edited: write gathers the removals and the changed points into track edits
 * and hands them to writeSong, leaving the document as it was.
 */
#include "song/SongDocument.h"

#include <algorithm>
#include <cstdint>

#include "song/EffectChangeMessages.h"
#include "text/Translated.h"

namespace gsod {

namespace {

// A song's ticks end at 2^32: messages past it wait at its last tick.
std::uint32_t later(std::uint32_t tick, std::uint32_t wait) {
  // Compares before adding so the sum cannot wrap: tick 4294967290 with a wait of 10 gives
  // 4294967295, not 4.
  return tick > UINT32_MAX - wait ? UINT32_MAX : tick + wait;
}

struct Placement {
  std::uint32_t tick;
  std::size_t before;  // the event index the new message goes in front of
};

// Before the first event at or after `tick`, but never between the packets
// of an exclusive message split over several events: a reader takes
// nothing else there, so such a message moves after the split's last packet.
Placement placeAt(const SongTrack& track, std::uint32_t tick) {
  const auto& events = track.events;
  std::size_t i =
      static_cast<std::size_t>(std::ranges::find_if(events, [tick](const SmfEvent& e) { return e.tick >= tick; }) -
                               events.begin());
  // If the search stops at event 4 and events 4 and 5 are continuation packets, the message goes
  // in front of event 6, at event 5's tick.
  const std::size_t first = i;
  while (i < events.size() && events[i].continuation) ++i;
  if (i == first) return {tick, first};
  return {std::max(tick, events[i - 1].tick), i};
}

}  // namespace

// The maps and messages are built from the member song_, not the moved-from parameter, so song_
// must stay declared ahead of them in the class.
SongDocument::SongDocument(Song song, const EffectCatalog& catalog)
    : catalog_(catalog), song_(std::move(song)), tempo_(song_), meter_(song_), messages_(findEffectMessages(song_)) {
  for (EffectPoint& p : groupEffectPoints(messages_, meter_)) points_.push_back(Point{std::move(p), std::nullopt, false});
  // A song that sets no effect still has its setup to edit.
  if (points_.empty()) points_.push_back(Point{});
  recompute();
}

// Rebuilds from the first point on, because a new sound at one point also changes what later
// points without a target start from. Where a target is set, the point's resets are still played,
// its other messages are skipped and the target takes their place.
void SongDocument::recompute() {
  held_.clear();
  EffectState state(catalog_);
  for (const Point& p : points_) {
    if (p.target) {
      for (std::size_t m : p.place.messages)
        if (messages_[m].reset) state.apply(messages_[m].bytes);
      state.hold(*p.target);
    } else {
      for (std::size_t m : p.place.messages) state.apply(messages_[m].bytes);
    }
    held_.push_back(state);
  }
}

EffectState SongDocument::baseOf(int index) const {
  EffectState state = index > 0 ? held_[static_cast<std::size_t>(index - 1)] : EffectState(catalog_);
  for (std::size_t m : points_[static_cast<std::size_t>(index)].place.messages)
    if (messages_[m].reset) state.apply(messages_[m].bytes);
  return state;
}

// The target is compared with what the file's own messages would give from the present state
// before the point. Setting the filed sound again therefore counts as no change, and an edit at an
// earlier point can alter the answer here.
bool SongDocument::changed(int index) const {
  const Point& p = points_[static_cast<std::size_t>(index)];
  if (p.added) return true;
  if (!p.target) return false;
  EffectState asFiled = index > 0 ? held_[static_cast<std::size_t>(index - 1)] : EffectState(catalog_);
  for (std::size_t m : p.place.messages) asFiled.apply(messages_[m].bytes);
  return asFiled.sound() != *p.target;
}

// An added point that is removed again leaves no trace, since it had no messages to list in
// removedMessages_.
bool SongDocument::modified() const {
  if (!removedMessages_.empty()) return true;
  for (int i = 0; i < pointCount(); ++i)
    if (changed(i)) return true;
  return false;
}

void SongDocument::setSound(int index, const EffectSound& sound) {
  points_[static_cast<std::size_t>(index)].target = sound;
  recompute();
}

// The search relies on points_ being in tick order. With points at ticks 0, 480 and 960, a call
// for 700 inserts at index 2, in the track of the point at 480, and the point at 960 moves to
// index 3.
int SongDocument::addPoint(std::uint32_t tick) {
  auto at = std::find_if(points_.begin(), points_.end(), [tick](const Point& p) { return p.place.tick >= tick; });
  if (at != points_.end() && at->place.tick == tick) return static_cast<int>(at - points_.begin());
  // There is at least one point to take the track from: the constructor adds one if need be and
  // removePoint keeps the last.
  const int track = at == points_.begin() ? points_.front().place.track : std::prev(at)->place.track;
  at = points_.insert(at, Point{EffectPoint{tick, track, {}}, std::nullopt, true});
  recompute();
  return static_cast<int>(at - points_.begin());
}

bool SongDocument::removePoint(int index) {
  if (pointCount() <= 1) return false;
  const auto at = points_.begin() + index;
  // A GS reset stays: it sets up more of the module than its effect.
  for (std::size_t m : at->place.messages)
    if (!messages_[m].reset) removedMessages_.push_back(m);
  // Erasing destroys the point's own list, so the message indices are saved first.
  points_.erase(at);
  recompute();
  return true;
}

std::string SongDocument::summary(int index) const {
  const Point& p = points_[static_cast<std::size_t>(index)];
  const EffectState before = index > 0 ? held_[static_cast<std::size_t>(index - 1)] : EffectState(catalog_);
  // A changed point is described as it would be written: its kept resets, then the new messages,
  // which are worked out from the state after those resets.
  std::vector<std::vector<std::uint8_t>> said;
  for (std::size_t m : p.place.messages)
    if (!changed(index) || messages_[m].reset) said.push_back(messages_[m].bytes);
  if (changed(index)) {
    auto fresh = newMessages(index, deviceOf(index, GsDeviceId{}.byte()));
    said.insert(said.end(), fresh.begin(), fresh.end());
  }
  std::string text = effectChangeSummary(before, said);
  if (!text.empty()) return text;
  const EffectType* type = catalog_.find(soundAt(index).type());
  return withArgs(translated("SongPoint", "nothing set here (holds %1)"),
                  {type ? type->name : effectTypeText(soundAt(index).type())});
}

std::vector<std::vector<std::uint8_t>> SongDocument::newMessages(int index, std::uint8_t deviceByte) const {
  return effectChangeMessages(baseOf(index), soundAt(index), deviceByte);
}

std::uint8_t SongDocument::deviceOf(int index, std::uint8_t fallback) const {
  const Point& p = points_[static_cast<std::size_t>(index)];
  if (!p.place.messages.empty()) return messages_[p.place.messages.front()].deviceByte();
  if (!messages_.empty()) return messages_.front().deviceByte();
  return fallback;
}

void SongDocument::addEdits(std::vector<TrackEdit>& edits, int index, const SongSpacing& spacing,
                            std::uint8_t fallbackDevice) const {
  const Point& p = points_[static_cast<std::size_t>(index)];
  // Finds or adds the track's edit. Adding can reallocate the vector, so a returned reference
  // holds only until the next track is added.
  const auto editOf = [&edits](int track) -> TrackEdit& {
    for (TrackEdit& e : edits)
      if (e.track == track) return e;
    edits.push_back(TrackEdit{track, {}, {}});
    return edits.back();
  };
  const SongTrack& track = song_.tracks[static_cast<std::size_t>(p.place.track)];
  // The first message removed from the point's own track and tick marks the spot its replacement
  // takes among the events there.
  std::optional<std::size_t> anchor;
  for (std::size_t m : p.place.messages) {
    const EffectMessage& message = messages_[m];
    if (message.reset) continue;
    editOf(message.track).removed.push_back(message.event);
    if (!anchor && message.track == p.place.track && message.tick == p.place.tick) anchor = message.event;
  }
  // A reset needs its time before anything else reaches the module.
  std::optional<std::uint32_t> lastReset;
  // Goes through the whole song's messages, since a reset filed under another point or track
  // counts too. The point's own resets count even if they lie after its tick.
  for (std::size_t m = 0; m < messages_.size(); ++m) {
    const bool ownReset = std::find(p.place.messages.begin(), p.place.messages.end(), m) != p.place.messages.end();
    if (messages_[m].reset && (messages_[m].tick <= p.place.tick || ownReset))
      lastReset = std::max(lastReset.value_or(0), messages_[m].tick);
  }
  std::uint32_t tick = p.place.tick;
  // At 480 ticks per quarter and 120 BPM, a reset at tick 0 with a 50 ms wait moves a point at
  // tick 10 to tick 48.
  if (lastReset) tick = std::max(tick, later(*lastReset, tempo_.ticksFor(*lastReset, spacing.afterResetMs)));
  TrackEdit& edit = editOf(p.place.track);
  // With 40 ms between messages, that example goes on at ticks 87 and 126. With no wait they share
  // a tick, and the writer keeps the order they are added in here.
  for (auto& message : newMessages(index, deviceOf(index, fallbackDevice))) {
    // Where the point's own first message stood, else before the events at its tick.
    const Placement place = anchor && tick == p.place.tick ? Placement{tick, *anchor} : placeAt(track, tick);
    tick = place.tick;
    edit.inserts.push_back(TrackEdit::Insert{tick, place.before, std::move(message)});
    tick = later(tick, tempo_.ticksFor(tick, spacing.betweenMessagesMs));
  }
}

SongBytes SongDocument::write(const SongSpacing& spacing, std::uint8_t fallbackDevice) const {
  // writeSong applies one edit per track, so a track's removals and the changes of its points must
  // end up in the same entry.
  std::vector<TrackEdit> edits;
  for (std::size_t m : removedMessages_) {
    const EffectMessage& message = messages_[m];
    auto e = std::find_if(edits.begin(), edits.end(), [&](const TrackEdit& t) { return t.track == message.track; });
    if (e == edits.end()) e = edits.insert(edits.end(), TrackEdit{message.track, {}, {}});
    e->removed.push_back(message.event);
  }
  for (int i = 0; i < pointCount(); ++i)
    if (changed(i)) addEdits(edits, i, spacing, fallbackDevice);
  return writeSong(song_, edits);
}

}  // namespace gsod
