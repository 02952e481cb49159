#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/world_shape.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::WorldShape;

// The gap between a box and a capsule (or sphere), against distances worked out by hand.
struct BoxRoundCase {
  const char* label;
  Quaternion boxRotation;
  Vector3 a;
  Vector3 b;
  float radius;
  float separation;
};

class BoxRoundSeparation : public ::testing::TestWithParam<BoxRoundCase> {};

TEST_P(BoxRoundSeparation, IsTheExactGap) {
  const BoxRoundCase& c = GetParam();
  const WorldShape box = WorldShape::Box({0, 0, 0}, c.boxRotation, {1, 1, 1});
  const WorldShape round = WorldShape::Round(c.a, c.b, c.radius);
  EXPECT_NEAR(WorldShape::Separation(box, round), c.separation, 1e-5f);
  EXPECT_NEAR(WorldShape::Separation(round, box), c.separation, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BoxRoundSeparation,
    ::testing::Values(
        BoxRoundCase{"beside_a_face", Quaternion::identity(), {3, 3, 0}, {3, -3, 0}, 0.5f, 1.5f},
        BoxRoundCase{"slanting_past_an_edge", Quaternion::identity(), {0.5f, 3, 0}, {3, 0.5f, 0}, 0.2f,
                     1.5f / std::sqrt(2.0f) - 0.2f},
        BoxRoundCase{"past_a_corner_in_3d", Quaternion::identity(), {2, 2, 4}, {2, 2, -4}, 0.1f,
                     std::sqrt(2.0f) - 0.1f},
        BoxRoundCase{"a_sphere_off_a_corner", Quaternion::identity(), {2, 2, 2}, {2, 2, 2}, 0.5f,
                     std::sqrt(3.0f) - 0.5f},
        BoxRoundCase{"beside_a_turned_box", Quaternion::Euler(0, 0, 45), {3, 3, 0}, {3, -3, 0}, 0.5f,
                     3.0f - std::sqrt(2.0f) - 0.5f},
        BoxRoundCase{"crossing_the_box", Quaternion::identity(), {-3, 0.5f, 0}, {3, 0.5f, 0}, 0.1f, -0.1f},
        BoxRoundCase{"touching_a_face", Quaternion::identity(), {1.5f, 3, 0}, {1.5f, -3, 0}, 0.5f, 0.0f}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
