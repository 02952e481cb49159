/*
 * Implements small helpers that keep no state between calls. Both ray casts go through FirstHit,
 * which turns the engine's bool and out-parameter into an optional, and they differ only in the
 * layer mask. The delayed actions are coroutines that own their arguments, and the screen shape is
 * worked out afresh on each call from a fixed table.
 */
#include "game/core/util.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/rendering/particle_system.h"
#include "engine/tasks/delay_wait.h"

namespace Utils {
namespace {

using Korvo::ScreenAspectRatio;

// Tried in this order; the first within the tolerance wins.
constexpr std::array<std::pair<float, ScreenAspectRatio>, 8> kRatios{{
    {16.0f / 9.0f, ScreenAspectRatio::AR16By9},
    {2.0f, ScreenAspectRatio::AR18By9},
    {19.5f / 9.0f, ScreenAspectRatio::AR19Point5By9},
    {19.3f / 9.0f, ScreenAspectRatio::AR19Point3By9},
    {21.0f / 9.0f, ScreenAspectRatio::AR21By9},
    {1.6f, ScreenAspectRatio::AR16By10},
    {4.0f / 3.0f, ScreenAspectRatio::AR4By3},
    {1.5f, ScreenAspectRatio::AR3By2},
}};
// The closest entries, 19.5/9 (about 2.167) and 19.3/9 (about 2.144), lie some 0.022 apart, so
// their windows of 0.01 either side do not meet. A wider tolerance could make the table order
// decide between them.
constexpr float kRatioTolerance = 0.01f;

std::optional<Engine::RaycastHit> FirstHit(Engine::Vector3 position, Engine::Vector3 direction, int mask) {
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(position, direction.normalized(), hit, Engine::Physics::kMaxDistance, mask))
    return std::nullopt;
  return hit;
}

}  // namespace

// The action is taken by value so that the coroutine holds its own copy across the wait; a
// reference could dangle once the caller returned.
Engine::Task<> Util::ActionDelay(std::function<void()> action, float delay) {
  co_await Engine::Delay(delay);
  if (action) action();
}

Engine::Task<> Util::ActionDelay(std::function<void()> action, float delay, Engine::CancellationToken token) {
  co_await Engine::Delay(delay, std::move(token));
  if (action) action();
}

std::optional<Engine::RaycastHit> Util::GetRaycastHit(Engine::Vector3 position, Engine::Vector3 direction,
                                                      const std::string& layerName) {
  return FirstHit(position, direction, Engine::LayerMask::GetMask({layerName}));
}

std::optional<Engine::RaycastHit> Util::GetRaycastHit(Engine::Vector3 position, Engine::Vector3 direction) {
  return FirstHit(position, direction, Engine::LayerMask::DefaultRaycastLayers);
}

ScreenAspectRatio Util::GetScreenAspectRatio() {
  const int width = Engine::Screen::width();
  const int height = Engine::Screen::height();
  Engine::Debug::Log("width=" + std::to_string(width) + ", height=" + std::to_string(height));
  // Converted before dividing to keep the fraction: 1080 by 1920 gives 1.778 and matches 16:9,
  // while the same screen on its side gives 0.5625, matches nothing and yields None.
  const float ratio = static_cast<float>(height) / static_cast<float>(width);
  for (const auto& [known, shape] : kRatios)
    if (std::fabs(ratio - known) <= kRatioTolerance) return shape;
  return ScreenAspectRatio::None;
}

std::string Util::GetRandomAnimationState(const std::string& state, int start, int end) {
  // Range leaves out its upper bound, hence the + 1: "Idle" with 1 and 3 gives "Idle 1", "Idle 2"
  // or "Idle 3".
  return state + " " + std::to_string(Engine::Random::Range(start, end + 1));
}

void Util::PlayEffect(Engine::ParticleSystem* effect) {
  if (!effect) return;
  effect->gameObject().SetActive(true);
  effect->Play();
}

std::vector<std::string> Util::GetGurnikBodyPartNames() {
  return {"morvath_3D_rig:Shoulder_L", "morvath_3D_rig:Shoulder_R", "morvath_3D_rig:Head_M"};
}

}  // namespace Utils
