#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tasks/cancellation_token_source.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/enemy_properties/movable_property.h"
#include "game/enemies/weapons/tentacle.h"

namespace Characters {

// The tentacle boss: walks its patrol and attacks at every arrival. After a long wind-up shown by
// the countdown bar it lashes its side tentacles against the walls around it and, when it sees
// the hero, drives its main tentacle through him to the wall behind: the hero dies and hangs
// pinned for a moment. Its body is never lethal: every touch of the hero is a hit.
class Venom : public BossEnemy {
 public:
  // Stops what runs, then starts the attack.
  void Attack();
  // The main tentacle's strike at a live hero in plain sight of the boss on screen, with a wall
  // behind him; whether it struck.
  bool CheckToKillHero();
  Engine::Vector3 GetTentaclePosition() const;
  // The tentacle impact effect at `position`.
  void AddTentacleEffect(Engine::Vector3 position) const;
  // Stops the attack, its delayed tentacle actions and the patrol, and pulls every tentacle in.
  void CancelActions() override;
  // The hit, then the patrol again after its delay.
  void AddDamage() override;
  // A footfall of the walk, when the boss is on screen.
  void PlayWalkSfx() const;
  const std::vector<Engine::Ref<Weapons::Tentacle>>& Tentacles() const { return _tentacles; }

  Engine::Ref<Engine::Transform> tentaclesPoint;
  // One direction per side tentacle, in the order of the tentacles under the boss.
  std::vector<Engine::Vector2> tentaclesDirections;
  Engine::Ref<Weapons::Tentacle> mainTentacle;
  std::vector<const Engine::AudioClip*> chargeSfx;
  std::vector<const Engine::AudioClip*> attackSfx;
  std::vector<const Engine::AudioClip*> walkSfx;
  std::vector<const Engine::AudioClip*> wallImpactSfx;

  // The wind-up: 0.333 s of "Prepare Attack", 1.5 s of "Hold", 0.1 s into "Attack".
  static constexpr float PrepareTime = 0.333f;
  static constexpr float HoldTime = 1.5f;
  static constexpr float StrikeTime = 0.1f;
  static constexpr float WindUp = 1.933f;
  // The side tentacles stay out this long before they come back.
  static constexpr float LashTime = 1.6f;
  // The largest random delay of each side tentacle's shot and return.
  static constexpr float MaxTentacleDelay = 0.25f;
  static constexpr float MainTentacleSpeed = 2.0f;
  // The pinned hero: the main tentacle comes back after this, the body falls 0.25 s later.
  static constexpr float PinTime = 1.5f;
  static constexpr float ReleaseDelay = 0.25f;

 protected:
  void Awake() override;
  void Start() override;
  // The delayed tentacle actions end with the boss.
  void OnDestroy() override;

 private:
  Engine::Routine DoAttack();
  // Side tentacle `index` lashes at the wall along its direction, if it meets one.
  void LashOut(std::size_t index);
  // Each side tentacle comes back after its own random delay.
  void DrawSideTentaclesBack();
  // Runs `action` after `delay` seconds of game time unless the current token is cancelled or
  // the boss is gone by then.
  void Later(std::function<void(Venom&)> action, float delay);
  // After the strike: the main tentacle back after the pin, then the hero's body released.
  void ReleaseLater(Engine::Ref<Hero> hero);
  void ResumePatrol();

  std::vector<Engine::Ref<Weapons::Tentacle>> _tentacles;
  Engine::Ref<EnemyProperties::MovableProperty> _movableProperty;
  Engine::RoutineHandle _attackRoutine;
  // Made with the boss and replaced at every cancel, so every delayed action has a token.
  Engine::CancellationTokenSource _tokenSource;
};

}  // namespace Characters
