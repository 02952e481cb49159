#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Ui {

// One star of the rate-us prompt: the rating it stands for and its lit overlay.
class StarButton : public Engine::Behaviour {
 public:
  // Lit or not: the overlay's object follows.
  void SetEnable(bool value);

  bool enable = false;
  // 1 for the leftmost star; written by the prompt.
  int star = 0;
  Engine::Ref<Engine::Image> on;

 protected:
  void Start() override { SetEnable(enable); }
};

}  // namespace Ui
