#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Ui::Boss {

// One segment of a boss's health bar: full while its hit point is left, drained when it goes.
class BossHpItem : public Engine::Behaviour {
 public:
  // Marks it spent and drains its image to empty over 0.1 s of game time.
  void Disable();
  // Full again at once.
  void Clear();
  bool IsActive() const { return _active; }

  static constexpr float DrainTime = 0.1f;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Image> _image;
  bool _active = true;
};

}  // namespace Ui::Boss
