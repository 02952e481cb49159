#pragma once

namespace Engine {

// The run's clock. The frame's real delta is clamped to maximumDeltaTime and scaled by
// timeScale; fixed steps consume scaled time in steps of fixedDeltaTime.
struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  double fixedAccumulator = 0.0;
  bool inFixedStep = false;
};

// Static access to the current run's clock.
class Time {
 public:
  // Inside FixedUpdate and the physics step this is fixedDeltaTime.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static int frameCount();
  static float timeScale();
  // Negative values are taken as 0.
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
};

}  // namespace Engine
