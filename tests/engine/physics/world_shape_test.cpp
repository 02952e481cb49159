#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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

// Two boxes, the second turned and placed against the first (a unit cube at the origin).
struct BoxPairCase {
  const char* label;
  Vector3 center;
  Quaternion rotation;
};

class BoxPairs : public ::testing::TestWithParam<BoxPairCase> {
 protected:
  const WorldShape first = WorldShape::Box({0, 0, 0}, Quaternion::Euler(10, 20, 30), {0.5f, 0.5f, 0.5f});
  WorldShape Second() const { return WorldShape::Box(GetParam().center, GetParam().rotation, {0.3f, 0.6f, 0.2f}); }
};

TEST_P(BoxPairs, AreFoundApartByAKeptAxisOnlyWhereTheFullTestAgrees) {
  const WorldShape second = Second();
  const float full = WorldShape::Separation(first, second);
  for (const float within : {-0.1f, 0.0f, 0.01f, 0.3f, 1.0f}) {
    // Whatever axis a pair kept, the answer is the full one near the tolerance, and a lower
    // bound of it beyond.
    for (int hint = -1; hint <= 15; ++hint) {
      int kept = hint;
      const float found = WorldShape::SeparationWithin(first, second, within, kept);
      if (full <= within) {
        EXPECT_EQ(found, full) << "within " << within << " hint " << hint;
      } else {
        EXPECT_GT(found, within) << "within " << within << " hint " << hint;
        EXPECT_LE(found, full) << "within " << within << " hint " << hint;
      }
      // The axis it leaves finds the pair apart at once next time when it is.
      int again = kept;
      if (full > within) {
        EXPECT_GT(WorldShape::SeparationWithin(first, second, within, again), within);
        EXPECT_EQ(again, kept);
      }
    }
  }
}

TEST_P(BoxPairs, AreSweptAsFineSamplesOfTheMoveFindThem) {
  const WorldShape second = Second();
  // The first box arrives at the origin from three units off along a slant.
  const Vector3 motion(3, 1, -0.5f);
  float least = WorldShape::Separation(first, second);
  for (int i = 0; i <= 3000; ++i)
    least = std::min(least, WorldShape::Separation(first.Translated(motion * (static_cast<float>(i) / 3000 - 1)), second));
  for (const float within : {0.0f, 0.01f, 0.2f}) {
    // Away from the edge of `within` the sweep and the samples agree.
    if (std::fabs(least - within) < 1e-3f) continue;
    EXPECT_EQ(WorldShape::SweptSeparation(first, motion, second, within) <= within, least <= within)
        << "within " << within << " least " << least;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BoxPairs,
    ::testing::Values(BoxPairCase{"far_off", {3, 2, 1}, Quaternion::Euler(0, 45, 0)},
                      BoxPairCase{"overlapping", {0.4f, 0.2f, 0}, Quaternion::Euler(30, 0, 60)},
                      BoxPairCase{"just_apart_along_x", {1.32f, 0, 0}, Quaternion::identity()},
                      BoxPairCase{"edge_to_edge", {0.9f, 0.9f, 0}, Quaternion::Euler(0, 0, 45)},
                      BoxPairCase{"passed_on_the_way_in", {-2.0f, -0.6f, 0.2f}, Quaternion::Euler(5, 80, 15)},
                      BoxPairCase{"beside_the_way_in", {-1.5f, 1.4f, 0}, Quaternion::Euler(0, 0, 10)}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
