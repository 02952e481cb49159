#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rendering/outline.h"

namespace Blocks {

// A prop drawn with a black outline of the visible parts of its mesh from its first frame.
class OutlineBlock : public Engine::Behaviour {
 public:
  float outlineWidth = 0.75f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Ref<Engine::Outline> _outline;
};

}  // namespace Blocks
