#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The run's random numbers. Whole numbers are drawn from [min, max); fractions from the
// closed range [min, max]. Seeded from the system at start, reseeded by tests, or given its seed.
class RandomSource {
 public:
  RandomSource();
  explicit RandomSource(std::uint32_t seed) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  int Range(int min, int max);
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
};

// Static access to the current run's random source.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
};

}  // namespace Engine
