#include "engine/scene/scene_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/object_builder.h"

namespace Engine {

void SceneLoader::OnEndOfFrame() {
  // A load that waits keeps the ones after it waiting too.
  while (!pending_.empty() && pending_.front().operation->allowSceneActivation()) {
    Pending pending = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Activate(pending);
  }
  // The objects of a held load are built ahead once what they are built from is loaded, so
  // that neither this nor its activation's frame builds assets on the spot.
  if (!pending_.empty() && !pending_.front().builtAhead && !AssetDatabase::Current().preloading())
    BuildAhead(pending_.front());
}

void SceneLoader::BuildAhead(Pending& pending) {
  pending.builtAhead = true;
  const Asset* asset = AssetDatabase::Current().Load(pending.operation->path());
  if (!asset || asset->kind != Asset::Kind::Scene) return;
  for (const auto& [root, active] :
       ObjectBuilder::BuildSceneRoots(asset->document, pending.operation->path(), &Holder().transform()))
    pending.roots.emplace_back(Ref<GameObject>(root), active);
}

GameObject& SceneLoader::Holder() {
  if (!holder_) {
    GameObject* holder = GameObject::Create("[Held scene]");
    holder->SetActive(false);
    DontDestroyOnLoad(holder);
    holder_ = Ref<GameObject>(holder);
  }
  return *holder_;
}

void SceneLoader::Activate(Pending& pending) {
  SceneLoadOperation& operation = *pending.operation;
  // The old scenes' objects get their OnDisable and OnDestroy before the new ones wake.
  Scene* keep = &runtime_.dontDestroyOnLoadScene();
  for (const auto& scene : runtime_.scenes()) {
    if (scene.get() == keep) continue;
    for (GameObject* root : scene->GetRootGameObjects()) DestroyImmediate(root);
    runtime_.UnloadScene(*scene);
  }
  Scene& scene = runtime_.CreateScene(operation.sceneName());
  runtime_.SetActiveScene(scene);
  std::vector<std::pair<GameObject*, bool>> roots;
  if (pending.builtAhead) {
    for (const auto& [root, active] : pending.roots) {
      if (!root) continue;
      root->transform().SetParent(nullptr, false);
      Lifecycle::MoveToScene(*root, scene);
      roots.emplace_back(root.get(), active);
    }
  } else {
    const Asset* asset = AssetDatabase::Current().Load(operation.path());
    roots = ObjectBuilder::BuildSceneRoots(asset->document, operation.path());
  }
  for (const auto& [root, active] : roots) root->SetActive(active);
  operation.Complete();
}

}  // namespace Engine
