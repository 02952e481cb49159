/*
 * Produces a repeatable, smoothly varying offset by sampling value noise along a phase that
 * Advance moves on. Each axis has its own lattice values, picked by seed and axis number, so the
 * three differ.
 */
#include "engine/camera/camera_noise.h"

#include <cmath>

#include "engine/data/declaration.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

const Declaration<CameraNoise> declaration =
    Declaration<CameraNoise>("CameraNoise")
        .Property("amplitudeGain", &CameraNoise::amplitudeGain, &CameraNoise::SetAmplitudeGain)
        .Property("frequencyGain", &CameraNoise::frequencyGain, &CameraNoise::SetFrequencyGain)
        .Property("amplitude", &CameraNoise::amplitude, &CameraNoise::SetAmplitude)
        .Property("frequency", &CameraNoise::frequency, &CameraNoise::SetFrequency)
        .Property("seed", &CameraNoise::seed, &CameraNoise::SetSeed);

}  // namespace
namespace {

// A value in [-1, 1] for a lattice point, the same for the same arguments.
float Lattice(std::uint32_t seed, int axis, std::int64_t index) {
  std::uint64_t h = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull ^
                    (static_cast<std::uint64_t>(seed) << 32 | static_cast<std::uint32_t>(axis));
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  // 24 bits remain, so the division gives 0 to just under 2 and the result runs from -1 to just
  // under 1.
  return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace

float CameraNoise::Sample(int axis, float t) const {
  // Value noise: lattice values joined by a smooth step.
  const float cell = std::floor(t);
  // At t 2.25 this joins lattice points 2 and 3, a quarter of the way along; floor keeps the
  // fraction from going negative when t does.
  const auto index = static_cast<std::int64_t>(cell);
  return Mathf::SmoothStep(Lattice(seed_, axis, index), Lattice(seed_, axis, index + 1), t - cell);
}

Vector3 CameraNoise::Advance(float deltaTime) {
  // Moves on even when the amplitude gain is 0. The frequency gain is summed over time, so
  // changing it alters the speed without a jump.
  phase_ += deltaTime * frequencyGain_;
  if (amplitudeGain_ == 0.0f) return Vector3::zero();
  const float t = phase_ * frequency_;
  return Vector3(amplitude_.x * Sample(0, t), amplitude_.y * Sample(1, t), amplitude_.z * Sample(2, t)) *
         amplitudeGain_;
}

}  // namespace Engine
