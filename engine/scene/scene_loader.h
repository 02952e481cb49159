#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/scene/scene_load_operation.h"

namespace Engine {

class GameObject;
class Runtime;

// Activates the pending scene loads at the end of the frame, in the order they were started.
// A load held back from activation has its objects built ahead, switched off under a hidden
// holder, once the assets being loaded ahead are built; its activation then only moves them
// into the new scene and wakes them.
class SceneLoader final : public System {
 public:
  explicit SceneLoader(Runtime& runtime) : runtime_(runtime) {}

  void Add(std::shared_ptr<SceneLoadOperation> operation) { pending_.push_back({std::move(operation), {}, false}); }
  void OnEndOfFrame() override;

 private:
  // A root built ahead and the active flag its file gives it.
  using BuiltRoot = std::pair<Ref<GameObject>, bool>;
  struct Pending {
    std::shared_ptr<SceneLoadOperation> operation;
    std::vector<BuiltRoot> roots;
    bool builtAhead = false;
  };
  void Activate(Pending& pending);
  void BuildAhead(Pending& pending);
  GameObject& Holder();

  Runtime& runtime_;
  std::vector<Pending> pending_;
  Ref<GameObject> holder_;
};

}  // namespace Engine
