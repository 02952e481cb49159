#pragma once

#include <chrono>

#include "engine/core/behaviour.h"
#include "engine/tasks/task.h"
#include "game/core/scene_instance.h"

namespace Managers {

// Owns the game's time scale: the slow motion of aiming and of the danger warning, and the
// short slow motion after a death during which nothing else changes the scale. Also turns
// real-looking durations into the scaled ones that keep effects normal in slow motion.
class TimeManager : public Engine::Behaviour, public Korvo::SceneInstance<TimeManager> {
 public:
  static constexpr float SlowFactor = 0.1f;
  // Real seconds of the death slow motion.
  static constexpr float SlowLength = 1.0f;
  static constexpr float DefaultTimeScale = 1.0f;
  static constexpr float DefaultFixedDeltaTime = 0.02f;

  // Ignored while a death's slow motion runs.
  void EnableSlowMotion();
  void DisableSlowMotion();
  // Slow motion for 0.1 s of game time; afterwards normal time unless the player is aiming.
  Engine::Task<> SlowMotionWhenCharacterDead();

  static float GetTime(float time) { return time * SlowFactor; }
  static std::chrono::duration<float> GetTimeSpan(float time) { return std::chrono::duration<float>(GetTime(time)); }

  bool smoothSlowMotion() const { return _smoothSlowMotion; }

 protected:
  void Awake() override { RegisterNewest(this); }

 private:
  // Sets the scale and the physics step that follows it.
  static void SetTimeScale(float scale);

  bool _smoothSlowMotion = false;
};

}  // namespace Managers
