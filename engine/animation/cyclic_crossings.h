#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

// Visits the timed items of a timeline (clip events, particle bursts) that playback passes when
// it moves from `from` to `to` seconds since it began: items at times in (from, to], plus those
// at exactly `from` when includeFrom. With a period > 0 the timeline repeats and each pass is
// visited; at most maxPasses of the latest passes are visited. visit(item) returns false to stop.
template <class Item, class TimeOf, class Visit>
void ForEachCrossing(const std::vector<Item>& items, TimeOf&& timeOf, float from, float to, bool includeFrom,
                     float period, Visit&& visit, long maxPasses = 64) {
  if (items.empty()) return;
  const bool repeats = period > 0.0f;
  const long lastPass = repeats ? static_cast<long>(std::floor(to / period)) : 0;
  const long firstPass =
      repeats ? std::max(static_cast<long>(std::floor(from / period)), lastPass - maxPasses + 1) : 0;
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (const Item& item : items) {
      const float at = static_cast<float>(pass) * (repeats ? period : 0.0f) + timeOf(item);
      if ((at > from || (includeFrom && at == from)) && at <= to && !visit(item)) return;
    }
  }
}

}  // namespace Engine
