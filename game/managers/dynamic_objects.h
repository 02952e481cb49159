#pragma once

#include "engine/core/behaviour.h"

namespace Managers {

// Marks the root of a level's subtree of the hero, the enemies and the movable props.
class DynamicObjects : public Engine::Behaviour {};

}  // namespace Managers
