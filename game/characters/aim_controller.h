#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/core/scene_instance.h"

namespace Characters {

class Hero;

// Turns the first touch into an aim: a press slows time, a release restores it. The pointer,
// the aim line and the shot itself join this class with the hero.
class AimController : public Engine::Behaviour, public Korvo::SceneInstance<AimController> {
 public:
  void ActiveAim() { active = true; }
  // The hero the shots are for.
  void SetHero(Hero* hero);
  Hero* hero() const;
  // Ends a hold without a shot; the time scale stays as it is.
  void DisableAim();
  // A touch that started aiming is held.
  bool IsAiming() const { return _isHolding; }

  // Aiming is accepted.
  bool active = false;

 protected:
  void Awake() override { RegisterIfEmpty(this); }
  void Update() override;

 private:
  bool _isHolding = false;
  Engine::Ref<Hero> _hero;
};

}  // namespace Characters
