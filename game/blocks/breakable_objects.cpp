/*
 * Shatters a prop when the player's collider enters its trigger. The entry gives the point from
 * which Break pushes every body outwards, and the piece colliders are then made solid and moved to
 * another layer.
 */
#include "game/blocks/breakable_objects.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/physics/layer_mask.h"
#include "game/core/layer.h"
#include "game/managers/sound_manager.h"

namespace Blocks {
namespace {

const Engine::Declaration<BreakableObjects> breakableObjectsDeclaration =
    Engine::Declaration<BreakableObjects>("BreakableObjects").Field("audioClips", &BreakableObjects::audioClips);

}  // namespace

void BreakableObjects::Awake() {
  _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
  // The prop's own body counts as a piece here, so Break looks after one body list and needs no
  // separate reference.
  FindPieces(true);
}

void BreakableObjects::OnTriggerEnter(Engine::Collider& other) {
  // Leaving early only saves working out the point; StartBreak still guards direct calls to Break.
  if (IsBroken() || !other.gameObject().CompareTag("Player")) return;
  // The point comes from the hero's bounds, not the prop's.
  Break(other.ClosestPointOnBounds(other.transform().position()));
}

void BreakableObjects::Break(Engine::Vector3 collisionPoint) {
  if (!StartBreak()) return;
  if (_collider) _collider->SetEnabled(false);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(audioClips, 1.0f);
  for (const Engine::Ref<Engine::Rigidbody>& piece : _childRigidBodies) {
    if (!piece) continue;
    piece->SetIsKinematic(false);
    piece->AddExplosionForce(ExplosionForce, collisionPoint, ExplosionRadius, 0.0f, Engine::ForceMode::Impulse);
    Spin(*piece);
  }
  ReleasePieceColliders(Engine::LayerMask::NameToLayer(Korvo::Layer::Dead));
}

}  // namespace Blocks
