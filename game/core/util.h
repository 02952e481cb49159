#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/task.h"
#include "game/core/screen_ratio.h"

namespace Engine {
class ParticleSystem;
}

namespace Utils {

// Helpers shared across the game: delayed actions in game time, single-hit ray casts, the
// screen's shape, animation variant names, effects shown at once and the cuttable bones of the Gurnik rig.
class Util {
 public:
  // Waits `delay` seconds of scaled game time on the frame loop, then runs the action (if any).
  static Engine::Task<> ActionDelay(std::function<void()> action, float delay);
  // The same; a cancelled token ends the task as cancelled without running the action.
  static Engine::Task<> ActionDelay(std::function<void()> action, float delay, Engine::CancellationToken token);

  // The first hit of an unlimited ray against the one named layer, or nothing.
  static std::optional<Engine::RaycastHit> GetRaycastHit(Engine::Vector3 position, Engine::Vector3 direction,
                                                         const std::string& layerName);
  // The first hit against the default layers, or nothing.
  static std::optional<Engine::RaycastHit> GetRaycastHit(Engine::Vector3 position, Engine::Vector3 direction);

  // The screen's height over width matched within 0.01 against the known shapes; logs the size.
  static Korvo::ScreenAspectRatio GetScreenAspectRatio();

  // "<state> <n>" with n drawn from start to end, both included.
  static std::string GetRandomAnimationState(const std::string& state, int start, int end);

  // Activates the effect's object and plays the effect; nothing without one.
  static void PlayEffect(Engine::ParticleSystem* effect);

  // The bones of the Gurnik rig whose joints a death may cut, as a new list.
  static std::vector<std::string> GetGurnikBodyPartNames();
};

}  // namespace Utils
