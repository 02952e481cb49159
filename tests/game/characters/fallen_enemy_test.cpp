#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "game/characters/play_scene.h"

namespace {

using Engine::Vector3;

// A figure of the game's data, killed on a wide floor by the blow of the game's rules, and
// from where beside its chest the blow comes.
struct Fall {
  const char* name;
  const char* prefab;
  Vector3 from;
};

class FallenEnemyTest : public Testing::PlaySceneTest, public ::testing::WithParamInterface<Fall> {};

// The figure flies, lands and lies still: every limb sleeps within 800 steps (16 s; 210 to 320
// as a rule, more when a dropped helmet ends up under a knee) of the blow and none ends in the
// floor. (Its limb boxes lying flat on the floor used to lose their
// contacts every few steps, so a killed figure never slept.)
TEST_P(FallenEnemyTest, AKilledFigureSleepsWithinABoundOfSteps) {
  Engine::Random::InitState(1);  // the game draws the same each run (dropped props)
  Block({0, -0.5f, 0}, {80, 1, 80});
  Characters::Character* figure = Spawn<Characters::Character>(GetParam().prefab, {});
  ASSERT_NE(figure, nullptr);
  Step(0.02f);
  figure->SetDead();
  figure->AddAffectToRagDollBody(15.0f, figure->chest->position() + GetParam().from, 1.0f);
  const auto asleep = [figure] {
    return std::all_of(figure->RagDollRigidbodies.begin(), figure->RagDollRigidbodies.end(),
                       [](const Engine::Ref<Engine::Rigidbody>& limb) { return limb->IsSleeping(); });
  };
  int steps = 0;
  for (; steps < 800 && !asleep(); ++steps) Step(0.02f);
  EXPECT_TRUE(asleep()) << "awake after " << steps << " steps";
  ASSERT_EQ(figure->RagDollRigidbodies.size(), 11u);
  for (const auto& limb : figure->RagDollRigidbodies) EXPECT_GT(limb->transform().position().y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FallenEnemyTest,
    ::testing::Values(Fall{"EnemyFromBehind", "Prefabs/Characters/Enemy", {-0.35f, 0.1f, 0}},
                      Fall{"EnemyFromTheSide", "Prefabs/Characters/Enemy", {0.1f, -0.1f, 0.3f}},
                      Fall{"GurnikFromTheFront", "Prefabs/Characters/HarmlessGurnikEnemy", {0.35f, 0, 0.1f}},
                      Fall{"GurnikFromBelow", "Prefabs/Characters/HarmlessGurnikEnemy", {0.2f, -0.3f, -0.1f}},
                      Fall{"HeroFromAbove", "Prefabs/Characters/Hero", {-0.2f, 0.3f, 0.1f}}),
    [](const ::testing::TestParamInfo<Fall>& info) { return info.param.name; });

}  // namespace
