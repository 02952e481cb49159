#pragma once

#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/scene/scene_load_operation.h"

namespace Engine {

class Runtime;

// Activates the pending scene loads at the end of the frame, in the order they were started.
class SceneLoader final : public System {
 public:
  explicit SceneLoader(Runtime& runtime) : runtime_(runtime) {}

  void Add(std::shared_ptr<SceneLoadOperation> operation) { pending_.push_back(std::move(operation)); }
  void OnEndOfFrame() override;

 private:
  void Activate(SceneLoadOperation& operation);

  Runtime& runtime_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
};

}  // namespace Engine
