/*
 * Checks the range limits of the random draws, and that a sequence repeats after seeding while
 * separate sources differ.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "support/engine_fixture.h"

namespace {

class RandomTest : public Testing::EngineTest {};

TEST_F(RandomTest, WholeNumbersStayInTheHalfOpenRangeAndReachBothEnds) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Engine::Random::Range(2, 6);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 6);
    seen.insert(v);
  }
  // With four possible values, 2000 draws miss one of them with practically no chance, so the full
  // set can be demanded.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(Engine::Random::Range(3, 3), 3);
  // An empty or reversed range returns the first argument.
  EXPECT_EQ(Engine::Random::Range(5, 1), 5);
}

TEST_F(RandomTest, FractionsStayInTheClosedRange) {
  for (int i = 0; i < 2000; ++i) {
    const float v = Engine::Random::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_EQ(Engine::Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(RandomTest, DrawsAreIndependentAndSeedingRepeatsThem) {
  std::set<int> draws;
  for (int i = 0; i < 20; ++i) draws.insert(Engine::Random::Range(0, 1000000));
  // Asks only for two different values, so chance repeats don't fail it.
  EXPECT_GT(draws.size(), 1u);

  Engine::Random::InitState(7);
  const int a = Engine::Random::Range(0, 1000000);
  const float f = Engine::Random::value();
  // The same seed repeats the draws only if they are made in the same order: whole number first,
  // then fraction.
  Engine::Random::InitState(7);
  EXPECT_EQ(Engine::Random::Range(0, 1000000), a);
  EXPECT_EQ(Engine::Random::value(), f);
}

TEST(RandomSourceTest, TwoRunsAreNotSeededAlike) {
  std::set<int> firsts;
  // Each pass makes a new source and takes just its first draw.
  for (int i = 0; i < 5; ++i) firsts.insert(Engine::RandomSource().Range(0, 1 << 30));
  EXPECT_GT(firsts.size(), 1u);
}

}  // namespace
