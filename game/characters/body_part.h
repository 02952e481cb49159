#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Characters {

class Character;

// Marks a limb bone that falls loose when its figure goes limp; its object carries the limb's
// collider and body.
class BodyPart : public Engine::Behaviour {
 public:
  // The figure the limb belongs to, set by that figure when it is created.
  Engine::Ref<Character> character;
};

}  // namespace Characters
