/*
 * Holds the steps that the shattering props share. A derived prop gathers its pieces with
 * FindPieces, asks StartBreak before each break, then frees its bodies and calls
 * ReleasePieceColliders, which starts one delayed shrink for each piece collider.
 */
#include "game/blocks/breakable.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"

namespace Blocks {

Engine::Task<> Breakable::DestroyDelay(Engine::Ref<Engine::Transform> t, float delay) {
  co_await Engine::Delay(delay);
  // The piece may be destroyed during the wait, so the reference is tested only afterwards.
  if (!t) co_return;
  Engine::Tweens::Scale(*t, Engine::Vector3::zero(), ShrinkTime);
}

void Breakable::FindPieces(bool withOwnBody) {
  // The prop's own collider is left out: a break switches it off, and ReleasePieceColliders would
  // switch it back on.
  for (Engine::Collider* collider : gameObject().GetComponentsInChildren<Engine::Collider>())
    if (&collider->transform() != &transform()) _childColliders.emplace_back(collider);
  for (Engine::Rigidbody* body : gameObject().GetComponentsInChildren<Engine::Rigidbody>())
    if (withOwnBody || &body->transform() != &transform()) _childRigidBodies.emplace_back(body);
}

bool Breakable::StartBreak() {
  if (_isBreak) return false;
  _isBreak = true;
  return true;
}

void Breakable::Spin(Engine::Rigidbody& body) {
  body.AddTorque({0.0f, Engine::Random::Range(-1.0f, 1.0f) * PieceSpin, 0.0f});
}

void Breakable::ReleasePieceColliders(int layer) const {
  for (const Engine::Ref<Engine::Collider>& piece : _childColliders) {
    if (!piece) continue;
    piece->SetEnabled(true);
    piece->SetIsTrigger(false);
    if (layer != KeepLayer) piece->gameObject().SetLayer(layer);
    DestroyDelay(Engine::Ref<Engine::Transform>(&piece->transform()), PieceLifetime).Forget();
  }
}

}  // namespace Blocks
