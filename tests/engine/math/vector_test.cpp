/*
 * Checks the tolerances and edge cases of vectors, bounds, animation curves and scalar helpers
 * against literal values, with a table of cases for normalizing and one plain test for each of the
 * other topics.
 */
#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "support/case_name.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

struct NormalizeCase {
  Vector3 input;
  Vector3 expected;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, VectorsOfLength1e5OrLessHaveNoDirection) {
  const Vector3 n = GetParam().input.normalized();
  EXPECT_FLOAT_EQ(n.x, GetParam().expected.x);
  EXPECT_FLOAT_EQ(n.y, GetParam().expected.y);
  EXPECT_FLOAT_EQ(n.z, GetParam().expected.z);
  // The inputs lie on the x axis, so dropping z changes neither the length nor the expected x.
  const Vector2 n2 = Vector2(GetParam().input.x, GetParam().input.y).normalized();
  EXPECT_FLOAT_EQ(n2.x, GetParam().expected.x);
}

// A length of 1e-5 still counts as none and gives zero, while 2e-5 is scaled up to a full 1.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeTest,
                         ::testing::Values(NormalizeCase{{3, 0, 0}, {1, 0, 0}}, NormalizeCase{{1e-5f, 0, 0}, {0, 0, 0}},
                                           NormalizeCase{{2e-5f, 0, 0}, {1, 0, 0}}, NormalizeCase{{0, 0, 0}, {0, 0, 0}},
                                           NormalizeCase{{-4, 0, 0}, {-1, 0, 0}}),
                         [](const auto& info) {
                           const Vector3& v = info.param.input;
                           return Testing::XyzName(v.x, v.y, v.z);
                         });

TEST(VectorTest, AngleAndEqualityFollowTheirTolerances) {
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
  // A zero vector has no angle; the result is 0 and not NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
  EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
}

TEST(BoundsTest, ClosestPointIsThePointItselfInsideAndOnTheSurfaceOutside) {
  const Engine::Bounds box({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(box.ClosestPoint({0.5f, 0, 0}) == Vector3(0.5f, 0, 0));
  // The second argument of the box is its full size, so it reaches from -1 to 1 on each axis and
  // {5, 5, 0} is clamped to {1, 1, 0}.
  EXPECT_TRUE(box.ClosestPoint({5, 5, 0}) == Vector3(1, 1, 0));
  EXPECT_TRUE(box.Contains({1, 1, 1}));
  float distance = 0;
  ASSERT_TRUE(box.IntersectRay({-5, 0, 0}, {1, 0, 0}, distance));
  // From x = -5 to the near face at x = -1.
  EXPECT_FLOAT_EQ(distance, 4.0f);
  EXPECT_FALSE(box.IntersectRay({-5, 3, 0}, {1, 0, 0}, distance));
}

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndClampsOutside) {
  const auto linear = Engine::AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(3), 2);
  const auto ease = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // The curve starts flat, so it stays below the straight line at first.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(Engine::AnimationCurve().Evaluate(0.3f), 0);
}

TEST(MathfTest, ApproximatelyAndAngles) {
  EXPECT_TRUE(Engine::Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Engine::Mathf::Approximately(1.0f, 1.001f));
  // Goes the short way across 360: 20, not -340.
  EXPECT_FLOAT_EQ(Engine::Mathf::DeltaAngle(350, 10), 20);
  // A negative value wraps up into the range, where std::fmod would leave -1.
  EXPECT_FLOAT_EQ(Engine::Mathf::Repeat(-1, 360), 359);
}

}  // namespace
