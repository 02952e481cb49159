#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace Characters::Gurnik {
class SawGurnikEnemy;
}

namespace Weapons::Gurnik {

// The trigger around a saw: kills every live character but its owner that walks into it while its
// owner lives; when the victim is the hero, the owner stops and laughs.
class SawDeadZone : public Engine::Behaviour {
 public:
  // The saw's wielder (level data).
  Engine::Ref<Characters::Gurnik::SawGurnikEnemy> enemy;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Weapons::Gurnik
