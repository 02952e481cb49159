#pragma once

#include "engine/core/behaviour.h"

namespace Panels {

// A screen of the play scene. Showing and hiding run the screen's own behaviour and end with
// its object on or off; a screen without behaviour of its own only switches its object.
class Panel : public Engine::Behaviour {
 public:
  virtual void Show();
  virtual void Hide();
};

}  // namespace Panels
