#include "engine/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/object_builder.h"

namespace Engine {

void SceneLoader::Add(std::shared_ptr<SceneLoadOperation> operation) {
  Pending pending;
  pending.operation = std::move(operation);
  pending_.push_back(std::move(pending));
  // What the load preloads has only been asked for.
  preloadedLastFrame_ = true;
}

void SceneLoader::OnEndOfFrame() {
  // A load that waits keeps the ones after it waiting too.
  while (!pending_.empty() && pending_.front().operation->allowSceneActivation()) {
    Pending pending = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Activate(pending);
  }
  // The objects of a held load are built ahead once what they are built from is loaded, a frame
  // after the last preloaded asset was built so as not to share its frame, one root a frame.
  const bool preloading = AssetDatabase::Current().preloading();
  if (!pending_.empty() && !preloading && !preloadedLastFrame_) {
    Pending& held = pending_.front();
    const Asset* scene = AssetDatabase::Current().Load(held.operation->path());
    if (scene && scene->kind == Asset::Kind::Scene) BuildAhead(held, *scene);
  }
  preloadedLastFrame_ = preloading;
}

bool SceneLoader::BuildAhead(Pending& pending, const Asset& scene) {
  const std::size_t count = scene.document["roots"].size();
  if (pending.nextRoot >= count) return false;
  if (!pending.context) pending.context = std::make_unique<LoadContext>(pending.operation->path());
  bool active = true;
  if (GameObject* root = ObjectBuilder::BuildSceneRoot(scene.document, pending.nextRoot, &Holder().transform(),
                                                       *pending.context, active))
    pending.roots.emplace_back(Ref<GameObject>(root), active);
  if (++pending.nextRoot < count) return true;
  pending.context->ResolveReferences();
  return false;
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
  const Asset* asset = AssetDatabase::Current().Load(operation.path());
  std::vector<std::pair<GameObject*, bool>> roots;
  if (pending.context) {
    // Begun ahead: the rest is built under the holder too, then everything moves over.
    while (BuildAhead(pending, *asset)) {
    }
    for (const auto& [root, active] : pending.roots) {
      if (!root) continue;
      root->transform().SetParent(nullptr, false);
      Lifecycle::MoveToScene(*root, scene);
      roots.emplace_back(root.get(), active);
    }
  } else {
    roots = ObjectBuilder::BuildSceneRoots(asset->document, operation.path());
  }
  for (const auto& [root, active] : roots) root->SetActive(active);
  operation.Complete();
}

}  // namespace Engine
