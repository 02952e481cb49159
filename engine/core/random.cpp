/*
 * Draws from one Mersenne Twister engine; the static Random calls forward to the current runtime's
 * source, so they throw when no runtime exists.
 */
#include "engine/core/random.h"

#include "engine/core/runtime.h"

namespace Engine {

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

int RandomSource::Range(int min, int max) {
  // An empty or reversed range draws nothing, so the sequence does not advance.
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float RandomSource::Range(float min, float max) {
  // Dividing by the generator's largest value makes both ends reachable.
  const double u = static_cast<double>(engine_() - std::mt19937::min()) /
                   static_cast<double>(std::mt19937::max() - std::mt19937::min());
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

void Random::InitState(std::uint32_t seed) { Runtime::Current().random().Seed(seed); }
int Random::Range(int min, int max) { return Runtime::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return Runtime::Current().random().Range(min, max); }
float Random::value() { return Runtime::Current().random().Value(); }

}  // namespace Engine
