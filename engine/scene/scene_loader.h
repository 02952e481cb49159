#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/data/load_context.h"
#include "engine/scene/scene_load_operation.h"

namespace Engine {

class GameObject;
class Runtime;
struct Asset;

// Activates the pending scene loads at the end of the frame, in the order they were started.
// A load held back from activation has its objects built ahead, switched off under a hidden
// holder, one root a frame from the frame after the assets being loaded ahead are all built;
// its activation then only finishes what is left, moves them into the new scene and wakes them.
class SceneLoader final : public System {
 public:
  explicit SceneLoader(Runtime& runtime) : runtime_(runtime) {}

  void Add(std::shared_ptr<SceneLoadOperation> operation);
  void OnEndOfFrame() override;

 private:
  // A root built ahead and the active flag its file gives it.
  using BuiltRoot = std::pair<Ref<GameObject>, bool>;
  struct Pending {
    std::shared_ptr<SceneLoadOperation> operation;
    // Made with the first root built ahead; the references wait in it until the last.
    std::unique_ptr<LoadContext> context;
    std::size_t nextRoot = 0;
    std::vector<BuiltRoot> roots;
  };
  void Activate(Pending& pending);
  // Builds the next root of the held load ahead; true while roots are left.
  bool BuildAhead(Pending& pending, const Asset& scene);
  GameObject& Holder();

  Runtime& runtime_;
  std::vector<Pending> pending_;
  Ref<GameObject> holder_;
  bool preloadedLastFrame_ = false;
};

}  // namespace Engine
