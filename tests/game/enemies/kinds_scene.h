#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/math/quaternion.h"
#include "game/characters/hero_sequence_fixture.h"
#include "game/characters/play_scene.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_attack_zone.h"
#include "game/managers/dynamic_objects.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/time_manager.h"

namespace Testing {

// The play scene with a played level copy over a floor, for the enemy kinds from their prefabs.
class EnemyKindsTest : public PlaySceneTest {
 protected:
  EnemyKindsTest() {
    Block({0, -0.5f, 0}, {40, 1, 4});
    levelCopy = Engine::GameObject::Create("DynamicObjects")->AddComponent<Managers::DynamicObjects>();
    Managers::LevelManager::Instance()->currentDynamicObjects = Engine::Ref<Managers::DynamicObjects>(levelCopy);
  }

  // The kind of `Prefabs/Characters/<prefab>` at `position`, facing -x (yaw -90) unless told.
  template <class T>
  T* SpawnKind(const std::string& prefab, Engine::Vector3 position, float yaw = -90.0f) {
    const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Characters/" + prefab);
    Engine::GameObject* copy = Engine::Instantiate(original, position, Engine::Quaternion::Euler(0, yaw, 0),
                                                   &levelCopy->transform());
    return copy->GetComponent<T>();
  }
  // A hero standing at `position`, made the level's current hero.
  Characters::Hero* PlaceHero(Engine::Vector3 position) {
    Characters::Hero* hero = SpawnHero(position);
    Managers::LevelManager::Instance()->currentHero = Engine::Ref<Characters::Hero>(hero);
    return hero;
  }
  // Puts the hero where it is and lets the physics see it.
  void MoveHero(Characters::Hero& hero, Engine::Vector3 position) {
    hero.transform().SetPosition(position);
    Step();
  }
  // Steps frames until `seconds` of game time have passed.
  void RunGameTime(float seconds) {
    const float end = Engine::Time::time() + seconds;
    while (Engine::Time::time() < end - 1e-6f) Step();
  }
  // The level has started and is not over.
  void StartLevel() {
    Managers::GameManager::Instance()->startLevel = true;
    Managers::GameManager::Instance()->finishLevel = false;
  }
  // Between the cases of a table: the level neither started nor over, no warning's slow motion.
  void ResetLevel() {
    Managers::GameManager::Instance()->startLevel = false;
    Managers::GameManager::Instance()->finishLevel = false;
    Managers::TimeManager::Instance()->DisableSlowMotion();
  }

  Managers::DynamicObjects* levelCopy = nullptr;
};

}  // namespace Testing
