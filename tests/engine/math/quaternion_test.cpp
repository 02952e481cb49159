/*
 * Checks how quaternions are made from Euler angles, directions and pairs of vectors, and how they
 * turn back into angles. Results are compared as rotated vectors or as the angle between two
 * rotations, not by component, because q and -q are the same rotation. Three parameterised suites
 * hold the tables of cases, and the plain tests cover opposite directions, interpolation and exact
 * angles.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "support/case_name.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// A failed component prints the whole vector, since one number says little about a wrong rotation.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

struct RotateCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

class EulerRotateTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(EulerRotateTest, RotatesInTheLeftHandedWorld) {
  ExpectNear(Quaternion::Euler(GetParam().euler) * GetParam().input, GetParam().expected);
}

// The {0, 90, 90} case also fixes the order: z lifts right to up, and y leaves up alone because
// that is its own axis. Turning about y first would end at back.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRotateTest,
                         ::testing::Values(RotateCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                                           RotateCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                                           RotateCase{{0, 0, 90}, Vector3::right(), Vector3::up()},
                                           // z first, then x, then y: right → up → forward... → right
                                           RotateCase{{90, 90, 90}, Vector3::right(), Vector3(1, 0, 0)},
                                           RotateCase{{90, 0, 90}, Vector3::right(), Vector3::forward()},
                                           RotateCase{{0, 90, 90}, Vector3::right(), Vector3::up()}),
                         [](const auto& info) {
                           const Vector3& e = info.param.euler;
                           return Testing::XyzName(e.x, e.y, e.z);
                         });

class EulerRoundTripTest : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTripTest, AnglesComeBackInZeroTo360) {
  const Vector3 angles = Quaternion::Euler(GetParam()).eulerAngles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(angles[i], 0.0f);
    // The upper end is excluded, so a full turn has to come back as 0.
    EXPECT_LT(angles[i], 360.0f);
  }
  // The angles may differ from those put in, as 370 comes back as 10, so the two rotations are
  // compared instead, within 0.05 degrees.
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(angles), Quaternion::Euler(GetParam())), 0.05f);
}

// With x at 90 or -90 the y and z turns share one axis, so many pairs of y and z give the same
// rotation. Those cases check that the conversion still picks a valid one.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTripTest,
                         ::testing::Values(Vector3(30, 45, 60), Vector3(-30, -45, -60), Vector3(0, 180, 0),
                                           Vector3(90, 0, 0), Vector3(-90, 30, 0), Vector3(10, 370, -5),
                                           Vector3(0, 0, 0)),
                         [](const auto& info) { return Testing::XyzName(info.param.x, info.param.y, info.param.z); });

TEST(QuaternionTest, EulerAnglesOfASimpleRotationAreExact) {
  ExpectNear(Quaternion::Euler(30, 45, 60).eulerAngles(), {30, 45, 60});
  // A negative angle comes back with 360 added: -10 as 350.
  ExpectNear(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0});
}

struct LookCase {
  const char* name;
  Vector3 forward;
  Vector3 up;
  Vector3 expectedForward;
  Vector3 expectedUp;
};

class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, FacesForwardWithFallbacks) {
  const Quaternion q = Quaternion::LookRotation(GetParam().forward, GetParam().up);
  ExpectNear(q * Vector3::forward(), GetParam().expectedForward);
  // The forward direction alone leaves the roll open, so up is checked as well.
  ExpectNear(q * Vector3::up(), GetParam().expectedUp);
}

// An up of {0.2, 1, 0} is already at right angles to forward, so it changes only in length. A
// forward that is zero or tiny gives no direction and yields identity. A forward parallel to up
// leaves the roll undefined; the result is then the direct turn from forward, which takes up to
// back when looking up and to forward when looking down.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookRotationTest,
    ::testing::Values(LookCase{"Right", {5, 0, 0}, Vector3::up(), Vector3::right(), Vector3::up()},
                      LookCase{"TiltedUpIsStraightened", {0, 0, 1}, {0.2f, 1, 0}, Vector3::forward(),
                               Vector3(0.2f, 1, 0).normalized()},
                      LookCase{"ZeroForwardIsIdentity", {0, 0, 0}, Vector3::up(), Vector3::forward(), Vector3::up()},
                      LookCase{"TinyForwardIsIdentity", {1e-6f, 0, 0}, Vector3::up(), Vector3::forward(),
                               Vector3::up()},
                      LookCase{"StraightUpTurnsFromForward", {0, 1, 0}, Vector3::up(), Vector3::up(),
                               Vector3::back()},
                      LookCase{"StraightDownTurnsFromForward", {0, -3, 0}, Vector3::up(), Vector3::down(),
                               Vector3::forward()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionTest, FromToRotationHandlesOppositeDirections) {
  // Opposite vectors have a zero cross product and so give no axis. Just the image of right is
  // checked, which leaves the choice of axis open.
  ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left());
  ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()) * Vector3::up(), Vector3::forward());
  // A zero vector has no direction to turn from, so nothing is rotated.
  ExpectNear(Quaternion::FromToRotation(Vector3::zero(), Vector3::forward()) * Vector3::up(), Vector3::up());
}

TEST(QuaternionTest, SlerpGoesHalfWayAndAngleMeasuresDegrees) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  // The fraction is clamped to 1: 2.0 stops at b, 90 degrees away, and does not go on to 180.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 2.0f)), 90.0f, 1e-3f);
}

}  // namespace
