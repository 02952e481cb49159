/*
 * Checks the numeric integration of Utils::Spring for one step and over a long undamped run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/spring.h"

namespace {

TEST(SpringTest, OneStepPullsTowardsTheTarget) {
  Utils::Spring spring;
  spring.SetStrength(100);
  spring.SetDamper(10);
  spring.SetTarget(1);
  // Velocity is updated first and then moves the value: 100 * 1 * 0.02 = 2, then 2 * 0.02 = 0.04.
  // Damping adds nothing while the velocity starts at 0.
  spring.Update(0.02f);
  EXPECT_FLOAT_EQ(spring.Velocity(), 2.0f);
  EXPECT_FLOAT_EQ(spring.Value(), 0.04f);
}

TEST(SpringTest, WithoutDampingItKeepsSwingingAcrossTheTargetAndResetRestsIt) {
  Utils::Spring spring;
  spring.SetStrength(50);
  spring.SetValue(1);
  float lowest = 1, highest = -1;
  for (int i = 0; i < 2000; ++i) {
    spring.Update(0.001f);
    // Only the second simulated second is sampled, which shows that the swing has not died down.
    if (i > 1000) {
      lowest = std::min(lowest, spring.Value());
      highest = std::max(highest, spring.Value());
    }
  }
  EXPECT_LT(lowest, -0.9f);
  EXPECT_GT(highest, 0.9f);
  spring.Reset();
  EXPECT_EQ(spring.Value(), 0.0f);
  spring.Update(0.01f);
  EXPECT_EQ(spring.Value(), 0.0f) << "at rest on its target";
}

}  // namespace
