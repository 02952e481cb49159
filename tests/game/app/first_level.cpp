/*
 * Takes a runtime from the loading scene to a settled first level, waiting on conditions under
 * time limits.
 */
#include "first_level.h"

#include <gtest/gtest.h>

#include "engine/data/asset_database.h"
#include "engine/scene/scene_manager.h"
#include "game/managers/level_manager.h"

namespace Testing {

void RunToFirstLevel(Engine::Runtime& runtime) {
  Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
  EXPECT_TRUE(Engine::SceneManager::LoadSceneAsync("Loading"));
  runtime.RunUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Main"; }, 15.0f);
  // The instance is tested for null first, since the wait may begin before a manager exists.
  runtime.RunUntil([] { return Managers::LevelManager::Instance() && Managers::LevelManager::Instance()->levelLoaded; },
                   2.0f);
  runtime.RunFor(0.5f);
}

}  // namespace Testing
