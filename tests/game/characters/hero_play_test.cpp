/*
 * Plays level 1 from touch to landing through scripted pointer input, so aiming, flight and
 * landing are checked together. The fixture starts the level and hands the hero to the aim
 * controller; Shoot then turns a direction into a press and a release on the screen. The single
 * test fires three shots in a row, and each starts from where the last one left the hero, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "game/characters/aim_controller.h"
#include "game/managers/level_manager.h"
#include "play_scene.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// The first level played with touches: the hero crosses to the left wall, climbs to the
// ceiling on its web and drops onto the enemy below.
class HeroPlayTest : public Testing::PlaySceneTest {
 protected:
  HeroPlayTest() {
    Engine::GameObject* copy = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Aim"));
    aim = copy->GetComponent<Characters::AimController>();
    Managers::LevelManager& levels = *Managers::LevelManager::Instance();
    levels.game_CurrentLevelId.SetValue(1);
    levels.SetUp(1);
    Step();
    Step();
    hero = levels.currentHero.get();
    aim->SetHero(hero);
    aim->ActiveAim();
  }

  // Presses beside the chest toward `toward`, lets go two frames later and waits for the move;
  // true when the move was an attack.
  bool Shoot(Vector3 toward) {
    const Vector3 chest = hero->chest->position();
    // The pointer sits one unit from the chest, so the direction of `toward` counts and its length
    // does not: (-2, 1, 0) and (-4, 2, 0) give the same press.
    const Vector3 s = Engine::Camera::main()->WorldToScreenPoint(chest + toward.normalized());
    const int frame = Engine::Time::frameCount();
    Engine::ScriptedInput script;
    // Script frames are absolute, so they count from the current one: the press falls on the first
    // Step below and the release on the third, with slow time checked between them.
    script.AtFrame(frame + 1, Engine::PointerAction::Press, s.x, s.y)
        .AtFrame(frame + 3, Engine::PointerAction::Release, s.x, s.y);
    runtime().GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(std::move(script)));
    Step();
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f) << "aiming slows time";
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f) << "the release restores it";
    EXPECT_TRUE(hero->IsMoving());
    bool attacked = false;
    for (int i = 0; i < 180; ++i) {
      Step();
      // Latched, because the attack state has already given way to an idle one when the loop ends.
      attacked = attacked || hero->CurrentAnimationState.starts_with("Attack");
    }
    return attacked;
  }

  Characters::AimController* aim = nullptr;
  Characters::Hero* hero = nullptr;
};

TEST_F(HeroPlayTest, WallThenCeilingThenDownOntoTheEnemy) {
  ASSERT_TRUE(hero);
  EXPECT_FALSE(Shoot(Vector3(-2, 1, 0)));
  EXPECT_EQ(hero->placeType, Korvo::PlaceType::Wall);
  EXPECT_EQ(hero->CurrentAnimationState, "Wall Idle");
  EXPECT_NEAR(hero->transform().position().x, -7.78f, 1e-3f);

  EXPECT_FALSE(Shoot(Vector3(1, 2, 0)));
  EXPECT_EQ(hero->placeType, Korvo::PlaceType::Ceil);
  EXPECT_EQ(hero->CurrentAnimationState, "Ceil Idle");
  EXPECT_NEAR(hero->transform().position().y, 7.4f, 1e-3f);

  const Characters::Enemy* enemy = nullptr;
  // Null entries are skipped; with several live enemies the last one becomes the target.
  for (const auto& e : Managers::LevelManager::Instance()->currentEnemies)
    if (e) enemy = e.get();
  ASSERT_TRUE(enemy);
  const Vector3 target = enemy->Collider->bounds().center;
  EXPECT_TRUE(Shoot(target - hero->chest->position())) << "the line passes the enemy";
  EXPECT_EQ(hero->placeType, Korvo::PlaceType::Ground);
  EXPECT_EQ(hero->CurrentAnimationState, "Ground Idle");
  EXPECT_FALSE(hero->IsMoving());
}

}  // namespace
