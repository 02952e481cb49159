/*
 * Walks the asset folder for JSON files, loads each through the current AssetDatabase and builds
 * the scenes for a trial, leaving the errors to be reported by the loading code.
 */
#include "engine/data/asset_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/data/asset_database.h"
#include "engine/data/object_builder.h"

namespace Engine {

std::vector<std::string> AssetCheck::Run() {
  AssetDatabase& database = AssetDatabase::Current();
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(database.root()))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      paths.push_back(std::filesystem::relative(entry.path(), database.root()).replace_extension().generic_string());
  // Directory order is unspecified, so sorting makes the result and the order of loading
  // repeatable.
  std::sort(paths.begin(), paths.end());

  Runtime& runtime = Runtime::Current();
  for (const std::string& path : paths) {
    const Asset* asset = database.Load(path);
    // Loading a scene only keeps its parsed document, so its objects need the trial build below;
    // prefabs and data were already built by Load.
    if (!asset || asset->kind != Asset::Kind::Scene) continue;
    // Built in a scene of its own with every root switched off, then taken down again.
    Scene& previous = runtime.activeScene();
    Scene& scratch = runtime.CreateScene(path);
    runtime.SetActiveScene(scratch);
    for (const auto& root : ObjectBuilder::BuildSceneRoots(asset->document, path)) DestroyImmediate(root.first);
    runtime.SetActiveScene(previous);
    runtime.UnloadScene(scratch);
  }
  return paths;
}

}  // namespace Engine
