/*
 * Checks that a scene file loads, then queues its activation with the scene loader and hands the
 * caller the operation to watch or hold back.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/runtime.h"
#include "engine/data/asset_database.h"
#include "engine/diagnostics/debug.h"
#include "engine/scene/scene_loader.h"

namespace Engine {

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const bool isPath = name.find('/') != std::string::npos;
  const std::string path = isPath ? name : "Scenes/" + name;
  const Asset* asset = AssetDatabase::Current().Load(path);
  if (!asset || asset->kind != Asset::Kind::Scene) {
    Debug::LogError("Scene '" + name + "' could not be loaded: no scene file at '" + path + "'");
    return nullptr;
  }
  // For "Levels/Caves/One" the scene is named "One", the text after the last slash.
  auto operation = std::make_shared<SceneLoadOperation>(isPath ? name.substr(name.rfind('/') + 1) : name, path);
  operation->SetProgress(0.9f);
  // What the scene is built from loads while the operation waits for its activation.
  AssetDatabase::Current().Preload(path);
  // The loader shares ownership, so the load goes on even if the caller drops the result.
  Runtime::Current().GetSystem<SceneLoader>().Add(operation);
  return operation;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

}  // namespace Engine
