/*
 * Grows a trigger sphere in step with a particle effect and acts on whatever enters it. Awake
 * finds both parts, switches the sphere off and samples the effect's size curve, so it must run
 * before Attack, which eases the radius along that curve. The sphere is on from Attack until its
 * growth completes.
 */
#include "game/enemies/weapons/shock_wave.h"

#include <vector>

#include "engine/data/declaration.h"
#include "engine/tween/tweens.h"
#include "game/blocks/breakable_box.h"
#include "game/enemies/hulk.h"

namespace Weapons {
namespace {

const Engine::Declaration<ShockWave> shockWaveDeclaration = Engine::Declaration<ShockWave>("ShockWave");

constexpr float CurveStep = 0.01f;

}  // namespace

void ShockWave::Awake() {
  _particleSystem = Engine::Ref<Engine::ParticleSystem>(GetComponent<Engine::ParticleSystem>());
  _collider = Engine::Ref<Engine::SphereCollider>(GetComponent<Engine::SphereCollider>());
  if (_collider) _collider->SetEnabled(false);
  if (_particleSystem) _curve = ConvertMinMaxCurveToAnimationCurve(_particleSystem->sizeOverLifetime().size);
}

Engine::AnimationCurve ShockWave::ConvertMinMaxCurveToAnimationCurve(const Engine::AnimationCurve& minMaxCurve) {
  std::vector<Engine::Keyframe> keys;
  // The steps add up in floats, so the last key may lie slightly off 1.
  for (float t = 0.0f; t <= 1.0f; t += CurveStep) keys.push_back({t, minMaxCurve.Evaluate(t)});
  return Engine::AnimationCurve(std::move(keys));
}

void ShockWave::Attack() {
  if (_particleSystem) _particleSystem->Play();
  if (!_collider) return;
  Engine::SphereCollider* sphere = _collider.get();
  sphere->SetEnabled(true);
  // The growth starts from the radius it reads, hence the reset first.
  sphere->SetRadius(0.0f);
  const float lifetime = _particleSystem ? _particleSystem->main().startLifetime : 0.0f;
  Engine::Tweens::To([sphere] { return sphere->radius(); }, [sphere](float radius) { sphere->SetRadius(radius); },
                     _range, lifetime, sphere)
      .SetEase(_curve)
      .OnComplete([sphere] {
        sphere->SetEnabled(false);
        sphere->SetRadius(0.0f);
      });
}

void ShockWave::OnTriggerEnter(Engine::Collider& other) {
  Engine::GameObject& touched = other.gameObject();
  // Whatever lacks both tags is tried only as a box, so an untagged character is left unharmed.
  if (!touched.CompareTag("Player") && !touched.CompareTag("Enemy")) {
    if (auto* box = touched.GetComponent<Blocks::BreakableBox>()) box->Break();
    return;
  }
  auto* character = touched.GetComponent<Characters::Character>();
  // Skipping the dead keeps a later contact from killing the same figure again.
  if (!character || character->isDead || dynamic_cast<Characters::Hulk*>(character)) return;
  character->SetDead();
  character->AffectByHulk(transform().position());
}

}  // namespace Weapons
