#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace Engine {

// The shake of a virtual camera: smooth pseudo-random offsets of its position, `amplitude`
// world units per axis at `frequency` changes per second, both scaled by their gains. The same
// seed always gives the same shake; an amplitude gain of 0 keeps the camera still.
class CameraNoise final : public Component {
 public:
  float amplitudeGain() const { return amplitudeGain_; }
  void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
  float frequencyGain() const { return frequencyGain_; }
  void SetFrequencyGain(float gain) { frequencyGain_ = gain; }
  Vector3 amplitude() const { return amplitude_; }
  void SetAmplitude(Vector3 amplitude) { amplitude_ = amplitude; }
  float frequency() const { return frequency_; }
  void SetFrequency(float frequency) { frequency_ = frequency; }
  std::uint32_t seed() const { return seed_; }
  void SetSeed(std::uint32_t seed) { seed_ = seed; }

  // Moves the noise on by `deltaTime` and gives the offset, in the camera's own axes.
  Vector3 Advance(float deltaTime);

 private:
  float Sample(int axis, float t) const;

  float amplitudeGain_ = 1.0f;
  float frequencyGain_ = 1.0f;
  Vector3 amplitude_{0.5f, 0.5f, 0.0f};
  float frequency_ = 1.0f;
  std::uint32_t seed_ = 0;
  float phase_ = 0.0f;  // noise time: seconds × frequency gain
};

}  // namespace Engine
