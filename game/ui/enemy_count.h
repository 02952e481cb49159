#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Ui {

// One enemy icon of the in-game screen: the living icon, with the dead overlay over it once
// its enemy has died.
class EnemyCount : public Engine::Behaviour {
 public:
  void SetDead();

  Engine::Ref<Engine::Image> countImage;
  Engine::Ref<Engine::Image> deadImage;
  bool isDead = false;
};

}  // namespace Ui
