/*
 * Folds effect messages, sorted by tick, into points.
 */
#include "song/EffectPoint.h"

namespace gsod {

std::vector<EffectPoint> groupEffectPoints(const std::vector<EffectMessage>& messages, const MeterMap& meter) {
  std::vector<EffectPoint> points;
  std::uint32_t lastTick = 0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const EffectMessage& m = messages[i];
    // With beats of 480 ticks, messages at 0, 400 and 800 share a point and one at 1280 starts
    // another. Unsorted ticks would wrap the difference.
    if (points.empty() || m.tick - lastTick >= meter.beatTicks(lastTick))
      points.push_back(EffectPoint{m.tick, m.track, {}});
    points.back().messages.push_back(i);
    lastTick = m.tick;
  }
  return points;
}

}  // namespace gsod
