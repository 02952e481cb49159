/*
 * Shatters a box on contact with the player's collider or on a direct call to Break. Awake stores
 * the box's own body and collider apart from its pieces, because Break stops the first two and
 * sets the pieces loose.
 */
#include "game/blocks/breakable_box.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "game/managers/sound_manager.h"

namespace Blocks {
namespace {

const Engine::Declaration<BreakableBox> breakableBoxDeclaration =
    Engine::Declaration<BreakableBox>("BreakableBox").Field("breakSfx", &BreakableBox::breakSfx);

}  // namespace

void BreakableBox::Awake() {
  _rigidbody = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
  _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
  FindPieces(false);
}

void BreakableBox::OnCollisionEnter(const Engine::Collision& collision) {
  if (collision.collider && collision.collider->gameObject().CompareTag("Player")) Break();
}

void BreakableBox::Break() {
  if (!StartBreak()) return;
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  // Off before the pieces turn solid, so that they do not collide with the box they came from.
  if (_collider) _collider->SetEnabled(false);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(breakSfx, 1.0f);
  ReleasePieceColliders(KeepLayer);
  for (const Engine::Ref<Engine::Rigidbody>& piece : _childRigidBodies) {
    if (!piece) continue;
    // A kinematic body does not respond to forces, so this comes before the blast and the spin.
    piece->SetIsKinematic(false);
    piece->AddExplosionForce(ExplosionForce, piece->transform().position(), ExplosionRadius, 0.0f, Engine::ForceMode::Force);
    Spin(*piece);
  }
}

}  // namespace Blocks
