#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/reference.h"
#include "engine/ui/text.h"

namespace Ui {

// A label showing the coin balance, refreshed before its first frame, whenever its object
// comes on and at each coin change.
class CoinText : public Engine::Behaviour {
 public:
  void SetValue();

  Engine::IntReference game_Coins;
  Engine::Ref<Engine::Text> text;

 protected:
  void OnEnable() override { SetValue(); }
  void Start() override { SetValue(); }
};

}  // namespace Ui
