#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/tasks/task.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"

namespace Characters {

// The trigger volume in front of a melee enemy: notes whether the hero is inside, starts the
// reaction of the enemy's kind when the hero enters, and judges the blows and pushes that the
// fighters' attack routines hand back to it.
class EnemyAttackZone : public Engine::Behaviour {
 public:
  // The reaction that suits the enemy's kind; nothing for a dead enemy or a kind without one.
  Engine::Task<> EnemyAttack(Engine::Ref<Hero> hero);
  // The attention pop-up, then after the zone's pause, unless the level is over, the warning
  // and the baton's strike with its judgment.
  Engine::Task<> BatonEnemyAttack(Engine::Ref<Hero> hero);
  // The attention pop-up, the hero's drift, and the shield's raise with its push; at any time.
  Engine::Task<> ShieldEnemyAttack(Engine::Ref<Hero> hero);
  // While the level runs: the warning while the boss lives, and the boss's charge or slap.
  Engine::Task<> HulkEnemyAttack(Engine::Ref<Hero> hero);
  // While the level runs and the carrier lives: the attention pop-up and the warning.
  Engine::Task<> FireEnemyAttack(Engine::Ref<Hero> hero);
  // While the level runs: the attention pop-up, and the warning while the wielder lives.
  Engine::Task<> SawGurnikEnemyAttack(Engine::Ref<Hero> hero);
  // A baton's blow at the moment it lands: kills a live hero still in the zone, else a miss.
  void JudgeBatonBlow(Hero& hero);
  // A shield's push after its wait: throws a moving live hero back along `repelDirection`; a
  // live hero carries on along its own way when the shield bearer has died meanwhile.
  void RepelHero(Hero& hero, Engine::Vector3 repelDirection);
  // A "Player" collider has entered and not left.
  bool HeroInAttackZone() const;

  // The enemy the zone belongs to (level data).
  Engine::Ref<Enemy> enemy;

  static constexpr float RepelShakeIntensity = 0.4f;
  static constexpr float RepelShakeTime = 0.2f;
  // Seconds of game time from a baton zone's entry to the strike.
  static constexpr float BatonPause = 0.15f;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  // Whether the collider of `hero` has entered and not left.
  bool Holds(const Hero& hero) const;

  // The "Player" colliders inside. A collider switched off inside (a hero that died there) sends
  // no exit, so the judgment asks for the judged hero's own collider.
  std::vector<Engine::Ref<Engine::Collider>> _heroInAttackZone;
};

}  // namespace Characters
