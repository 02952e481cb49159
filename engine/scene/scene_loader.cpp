#include "engine/scene/scene_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/data/asset_database.h"
#include "engine/data/object_builder.h"

namespace Engine {

void SceneLoader::OnEndOfFrame() {
  // A load that waits keeps the ones after it waiting too.
  while (!pending_.empty() && pending_.front()->allowSceneActivation()) {
    const std::shared_ptr<SceneLoadOperation> operation = pending_.front();
    pending_.erase(pending_.begin());
    Activate(*operation);
  }
}

void SceneLoader::Activate(SceneLoadOperation& operation) {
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
  for (const auto& [root, active] : ObjectBuilder::BuildSceneRoots(asset->document, operation.path())) root->SetActive(active);
  operation.Complete();
}

}  // namespace Engine
