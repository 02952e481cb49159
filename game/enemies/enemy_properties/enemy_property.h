#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Characters {
class Enemy;
}

namespace Characters::EnemyProperties {

template <class T = void>
class EnemyProperty;

// Base of an enemy's optional capabilities (patrols, skins), each a component on the enemy's own
// object that the enemy binds on creation; a property never looks for its enemy itself.
template <>
class EnemyProperty<void> : public Engine::Behaviour {
 public:
  ~EnemyProperty() override = 0;

  // Stores the owner, then lets the property set itself up for it.
  void SetEnemy(Enemy* owner);
  Enemy* GetEnemy() const { return enemy.get(); }

 protected:
  virtual void OnAwake() {}

  Engine::Ref<Enemy> enemy;
};

// A property that also sees its owner as the kind `T` it serves.
template <class T>
class EnemyProperty : public EnemyProperty<void> {
 public:
  // The owner as a `T`; null when the owner is not one.
  T* property() const { return dynamic_cast<T*>(enemy.get()); }
};

}  // namespace Characters::EnemyProperties
