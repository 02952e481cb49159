/*
 * Loads one small level per enemy kind and checks that the right enemy comes out of it. A table
 * pairs each level name with a type test. The loop points the level manager at that level's
 * template, sets up level 1, lets the game run briefly, then inspects the hero, the single enemy
 * and its weapon. The chosen template is static state of the level manager, so it has to be set
 * before each setup and reset when the fixture goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/enemies/arm_gurnik_enemy.h"
#include "game/enemies/baton_enemy.h"
#include "game/enemies/bomb_enemy.h"
#include "game/enemies/bomb_gurnik_enemy.h"
#include "game/enemies/electro.h"
#include "game/enemies/fire_enemy.h"
#include "game/enemies/fly_enemy.h"
#include "game/enemies/fly_gurnik_enemy.h"
#include "game/enemies/harmless_gurnik_enemy.h"
#include "game/enemies/hulk.h"
#include "game/enemies/hulk_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/rhino_ranger.h"
#include "game/enemies/rhino_runner.h"
#include "game/enemies/saw_gurnik_enemy.h"
#include "game/enemies/shield_gurnik_enemy.h"
#include "game/enemies/venom.h"

namespace {

using Characters::Enemy;

class TestLevelsTest : public Testing::EnemyKindsTest {
 protected:
  // The reset sits in the destructor because a failed ASSERT leaves the test body at once, and a
  // reset at the end of the body would then be skipped and the template would carry over into
  // later tests.
  ~TestLevelsTest() override { Managers::LevelManager::UseTemplateForEveryLevel(""); }
};

// Each test level, played through the level manager in place of level 1, holds a hero and one
// enemy of its kind.
TEST_F(TestLevelsTest, EachKindsTestLevelPlaysWithAHeroAndThatKind) {
  struct Case {
    const char* level;
    // The cast inside also accepts classes derived from the named kind, so a pass shows that the
    // enemy is at least that kind.
    std::function<bool(Enemy*)> isKind;
  };
  const Case cases[] = {
      {"Baton", [](Enemy* e) { return dynamic_cast<Characters::BatonEnemy*>(e) != nullptr; }},
      {"ArmGurnik", [](Enemy* e) { return dynamic_cast<Characters::Gurnik::ArmGurnikEnemy*>(e) != nullptr; }},
      {"Shield", [](Enemy* e) { return dynamic_cast<Characters::ShieldEnemy*>(e) != nullptr; }},
      {"ShieldGurnik", [](Enemy* e) { return dynamic_cast<Characters::Gurnik::ShieldGurnikEnemy*>(e) != nullptr; }},
      {"HarmlessGurnik", [](Enemy* e) { return dynamic_cast<Characters::Gurnik::HarmlessGurnikEnemy*>(e) != nullptr; }},
      {"Fire", [](Enemy* e) { return dynamic_cast<Characters::FireEnemy*>(e) != nullptr; }},
      {"Saw", [](Enemy* e) { return dynamic_cast<Characters::Gurnik::SawGurnikEnemy*>(e) != nullptr; }},
      {"Bomb", [](Enemy* e) { return dynamic_cast<Characters::BombEnemy*>(e) != nullptr; }},
      {"BombGurnik", [](Enemy* e) { return dynamic_cast<Characters::Gurnik::BombGurnikEnemy*>(e) != nullptr; }},
      {"Fly", [](Enemy* e) { return dynamic_cast<Characters::FlyEnemy*>(e) != nullptr; }},
      {"FlyGurnik", [](Enemy* e) { return dynamic_cast<Characters::Gurnik::FlyGurnikEnemy*>(e) != nullptr; }},
      {"Brute", [](Enemy* e) { return dynamic_cast<Characters::HulkEnemy*>(e) != nullptr; }},
      {"Electro", [](Enemy* e) { return dynamic_cast<Characters::Electro*>(e) != nullptr; }},
      {"Hulk", [](Enemy* e) { return dynamic_cast<Characters::Hulk*>(e) != nullptr; }},
      {"Venom", [](Enemy* e) { return dynamic_cast<Characters::Venom*>(e) != nullptr; }},
      {"RhinoRanger", [](Enemy* e) { return dynamic_cast<Characters::RhinoRanger*>(e) != nullptr; }},
      {"RhinoRunner", [](Enemy* e) { return dynamic_cast<Characters::RhinoRunner*>(e) != nullptr; }},
  };
  Managers::LevelManager& levels = *Managers::LevelManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // For the first row this gives "Tests/Levels/Baton"; it must come before SetUp, which is asked
    // for level 1 on every pass.
    Managers::LevelManager::UseTemplateForEveryLevel(std::string("Tests/Levels/") + c.level);
    levels.SetUp(1);
    RunGameTime(0.1f);
    ASSERT_TRUE(levels.levelLoaded);
    ASSERT_TRUE(levels.currentHero);
    // This has to be an ASSERT, since the checks below index element 0. A failure here also ends
    // the loop, so the kinds further down the table are not tried.
    ASSERT_EQ(levels.currentEnemies.size(), 1u);
    EXPECT_TRUE(c.isKind(levels.currentEnemies[0].get()));
    if (!dynamic_cast<Characters::FlyEnemy*>(levels.currentEnemies[0].get())) {
      EXPECT_TRUE(levels.currentEnemies[0]->enemyWeapon) << "every kind but the flyer holds its weapon";
    }
    EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
  }
}

}  // namespace
