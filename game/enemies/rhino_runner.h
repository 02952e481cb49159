#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/trail_renderer.h"
#include "engine/tasks/cancellation_token_source.h"
#include "engine/tasks/task.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/enemy_properties/movable_property.h"

namespace Characters {

// The charging rhino: after a cry and a countdown it runs along its patrol to the next point,
// crashes there with an impact, stands stunned for a while and runs again. While it runs its body
// kills at a touch; while it stands the touch is a hit, after which it warns and runs anew. Its
// waiting tasks all wait under one cancellation source, cancelled by every stop and at its end.
class RhinoRunner : public BossEnemy {
 public:
  // After `delay` (none when 0), the cry and the countdown of `waitToRun`, then the run while it
  // lives. Nothing after its death.
  Engine::Task<> Run(float delay);
  // The stun clip and `waitStun`, then the next run while it lives.
  Engine::Task<> Stun();
  // `time` seconds of game time under the current token.
  Engine::Task<> Delay(float time);
  // The end of a run: the crash's shake and sound on screen, its impact, the stun.
  void OnMoveComplete();
  // Stops the run and the patrol, cancels every waiting task, puts out the trail.
  void CancelActions() override;
  // The stun stars off, the hit, then a new run after 0.5 s while it lives.
  void AddDamage() override;
  void SetDead() override;
  // The run clip's event: footfalls on screen.
  void PlayRunSfx();
  // A run is under way: the body kills at a touch.
  bool Running() const { return _movableProperty && _movableProperty->IsMoving(); }

  float waitStun = 3.0f;
  float waitToRun = 1.0f;
  Engine::Ref<Engine::Transform> impactPoint;
  Engine::Ref<Engine::TrailRenderer> trailEffect;
  Engine::Ref<Engine::ParticleSystem> stunEffect;
  std::vector<const Engine::AudioClip*> wallImpactSfx;
  std::vector<const Engine::AudioClip*> stunSfx;
  std::vector<const Engine::AudioClip*> runSfx;

  static constexpr float FirstRunDelay = 0.5f;
  static constexpr float KillForce = 35.0f;
  static constexpr float StunSfxDelay = 0.2f;
  static constexpr float StunSfxVolume = 0.5f;

 protected:
  void Awake() override;
  // Idle without the outline, then the first warning after 0.5 s.
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  void SetTrail(bool enabled) const;
  void SetStunShown(bool shown) const;

  Engine::Ref<EnemyProperties::MovableProperty> _movableProperty;
  Engine::CancellationTokenSource _tokenSource;
};

}  // namespace Characters
