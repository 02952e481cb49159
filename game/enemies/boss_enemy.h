#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/tasks/task.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_properties/boss_property.h"
#include "game/enemies/enemy_properties/i_boss_property.h"

namespace Characters {

class Hero;

// Base of the bosses: enemies that take several hits through their boss property, warn with its
// countdown bar before each strike, and turn only their visible model. A plain one keeps the
// shared rules alone.
class BossEnemy : public Enemy, public EnemyProperties::IBossProperty {
 public:
  // One hit through the property, then the boss's own actions stop.
  virtual void AddDamage();
  // "Hit Front" or "Hit Behind" by where the level's hero stands, then "Idle".
  Engine::Task<> Hit() override;
  void Flip(bool val) override;
  // The enemy's death, the actions and the countdown stopped, the bars hidden, the die cry.
  void SetDead() override;
  EnemyProperties::BossProperty* GetBossProperty() const { return bossProperty.get(); }

  static constexpr const char* HitFrontState = "Hit Front";
  static constexpr const char* HitBehindState = "Hit Behind";
  static constexpr float StateTransition = 0.25f;
  static constexpr float KillRadius = 1.0f;

 protected:
  void Awake() override;
  // A hero's touch costs a live boss one hit point and bounces the hero back while it lives.
  void OnCollisionEnter(const Engine::Collision& collision) override;
  // Whether the hero at `heroX` stands in front of the boss's facing (at its x counts as front).
  bool HeroInFront(float heroX) const;
  // The hero's way back after a hit: its own move direction reversed.
  static void RepelHero(Hero& hero);
  // A touch in the lethal window: a live hero dies, thrown from the chest with `force`, and the
  // camera shakes on or off screen (not at all with no shake time).
  void KillHero(Hero& hero, float force, float shakeIntensity = 0.0f, float shakeTime = 0.0f) const;
  // Keeps the living body kinematic, as the hero is: a dynamic one would be shoved ahead of the
  // flying hero before its touch is seen.
  void HoldBodyKinematic();
  // One clip of the list (at full volume unless told), only while the boss is on screen.
  void PlayIfOnScreen(const std::vector<const Engine::AudioClip*>& clips, float volume = 1.0f) const;
  // The camera shake, only while the boss is on screen.
  void ShakeIfOnScreen(float intensity, float time) const;

  Engine::Ref<EnemyProperties::BossProperty> bossProperty;
};

}  // namespace Characters
