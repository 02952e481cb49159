#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"
#include "game/managers/level_manager.h"
#include "support/engine_fixture.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/play_world.h"
#include "tools/solver/template_list.h"

namespace {

const std::filesystem::path Assets = WEBSWING_SOURCE_DIR "/assets";

// Makes a harmless enemy lethal, so that a template of harmless enemies tests the lose goal:
// while its enemy lives, it kills the hero that comes within reach of its chest.
class LethalTouch final : public Engine::Behaviour {
 public:
  static constexpr float Reach = 1.5f;

 protected:
  void Update() override {
    const Characters::Enemy* enemy = gameObject().GetComponent<Characters::Enemy>();
    const Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Characters::Hero* hero = levels ? levels->currentHero.get() : nullptr;
    if (!enemy || enemy->isDead || !hero || hero->isDead || !enemy->chest || !hero->chest) return;
    if (Engine::Vector3::Distance(enemy->chest->position(), hero->chest->position()) < Reach) hero->SetDead();
  }
};

void MakeEnemiesLethal() {
  for (const auto& enemy : Managers::LevelManager::Instance()->currentEnemies)
    if (enemy) enemy->gameObject().AddComponent<LethalTouch>();
}

class LosingLineTest : public Testing::EngineTest {};

TEST_F(LosingLineTest, WithLethalEnemiesTheSolverFindsAShotThatLosesTheLevel) {
  Solver::LevelSolver::Options options;
  options.goal = Solver::Goal::Lose;
  options.onAttempt = MakeEnemiesLethal;
  const Solver::Solution losing = Solver::LevelSolver(Assets, 6, options).Solve();
  ASSERT_TRUE(losing.found);
  EXPECT_EQ(losing.shots.size(), 1u) << "straight at the first enemy";
}

TEST_F(LosingLineTest, AWinIsNoLossAndTheSearchGoesOnToItsBudget) {
  Solver::LevelSolver::Options options;
  options.goal = Solver::Goal::Lose;
  options.budget = 30;
  const Solver::Solution losing = Solver::LevelSolver(Assets, 6, options).Solve();
  EXPECT_FALSE(losing.found) << "harmless enemies only";
  EXPECT_GE(losing.shotsPlayed, options.budget);
  EXPECT_GT(losing.nodes, 1) << "the search went on past the start";
}

// Every template that holds something able to kill the hero can be lost: the solver finds a line
// of shots that ends in the hero's death. A template without anything lethal is skipped.
class TemplateLossTest : public Testing::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(TemplateLossTest, TheSolverLosesATemplateThatCanKill) {
  if (!Solver::PlayWorld(Assets, GetParam()).CanKillTheHero()) GTEST_SKIP() << "nothing in the level can kill the hero";
  Solver::LevelSolver::Options options;
  options.goal = Solver::Goal::Lose;
  const Solver::Solution losing = Solver::LevelSolver(Assets, GetParam(), options).Solve();
  ASSERT_TRUE(losing.found) << "after " << losing.nodes << " states and " << losing.shotsPlayed << " shots";
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty()) << log().Messages(Engine::LogType::Error).front();
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, TemplateLossTest, ::testing::ValuesIn(Solver::TemplateNumbers(Assets)));

}  // namespace
