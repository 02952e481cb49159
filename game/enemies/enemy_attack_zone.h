#pragma once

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
  // A baton's blow at the moment it lands: kills a live hero still in the zone, else a miss.
  void JudgeBatonBlow(Hero& hero);
  // A shield's push after its wait: throws a moving live hero back along `repelDirection`; a
  // live hero carries on along its own way when the shield bearer has died meanwhile.
  void RepelHero(Hero& hero, Engine::Vector3 repelDirection);
  bool HeroInAttackZone() const { return _heroInAttackZone; }

  // The enemy the zone belongs to (level data).
  Engine::Ref<Enemy> enemy;

  static constexpr float RepelShakeIntensity = 0.4f;
  static constexpr float RepelShakeTime = 0.2f;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  bool _heroInAttackZone = false;
};

}  // namespace Characters
