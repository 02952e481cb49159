#pragma once

#include <string>
#include <vector>

#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/math/quaternion.h"
#include "game/enemies/kinds_scene.h"
#include "game/managers/character_manager.h"

namespace Testing {

// The play scene with a floor and a level copy, for the level's props from their prefabs.
class BlocksTest : public EnemyKindsTest {
 protected:
  // The component T in the copy of `Prefabs/Blocks/<prefab>` placed at `position` with `rotation`.
  template <class T>
  T* SpawnBlock(const std::string& prefab, Engine::Vector3 position, Engine::Quaternion rotation = Engine::Quaternion::identity()) {
    const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Blocks/" + prefab);
    Engine::GameObject* copy = Engine::Instantiate(original, position, rotation, &levelCopy->transform());
    return copy->GetComponentInChildren<T>();
  }
  // A plain enemy standing at `position`, facing -x.
  Characters::Enemy* PlaceEnemy(Engine::Vector3 position) {
    return SpawnKind<Characters::Enemy>("Enemy", position);
  }
  // The effects' sounds so far, without the background music.
  std::vector<std::string> Effects() {
    std::vector<std::string> clips = Sounds();
    std::erase(clips, "Music");
    return clips;
  }
  int Kills() const { return Managers::CharacterManager::Instance()->deadEnemiesCount; }
};

}  // namespace Testing
