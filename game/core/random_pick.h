#pragma once

#include <vector>

#include "engine/core/random.h"

namespace Korvo {

// An element of a non-empty list at an index drawn from [0, size) independently on each call;
// a list of one gives its element without a draw.
template <class T>
const T& PickRandom(const std::vector<T>& items) {
  return items.size() == 1 ? items.front() : items[Engine::Random::Range(0, static_cast<int>(items.size()))];
}

}  // namespace Korvo
