/*
 * Tests rays, sphere overlaps, bounds, closest points and layer lookups against scenes whose
 * answers can be worked out by hand. The fixture builds five objects around the origin, and tests
 * that need other shapes mostly put them far off along z so that the fixture's walls stay out of
 * the way. Two tables drive the ray tests: one for filtering and distances, one for rays that run
 * almost within a face. Layer names live in the world's settings, so masks by name are resolved
 * inside the running tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;
using Engine::LayerMask;
using Engine::Physics;
using Engine::Quaternion;
using Engine::RaycastHit;
using Engine::Vector3;
using Testing::AddBox;
using Testing::AddSphere;
using Testing::BodyKind;
using Testing::MakeObject;

// As a mask this layer is 1 << 8, or 256.
constexpr int kEnemyLayer = 8;

// Two walls ahead along x, a nearer box on the "Enemy" layer, a trigger above the origin and
// a box below it on the ray-ignoring layer.
class PhysicsQueryTest : public Testing::EngineTest {
 protected:
  // Along x the boxes span 1.5 to 2.5 (enemy), 4.5 to 5.5 (near) and 9.5 to 10.5 (far); zone
  // starts at y = 4 and the top of hidden is at y = -4.5. Expected distances below follow from
  // these numbers. The order of creation matters too: near is made before enemy, though it is
  // farther from the origin, which lets tests tell creation order from distance order.
  PhysicsQueryTest() {
    runtime().GetSystem<Engine::PhysicsWorld>().mutableSettings().SetLayerName(kEnemyLayer, "Enemy");
    AddBox(MakeObject("near", {5, 0, 0}), {1, 10, 10});
    AddBox(MakeObject("far", {10, 0, 0}), {1, 10, 10});
    GameObject* enemy = MakeObject("enemy", {2, 0, 0});
    enemy->SetLayer(kEnemyLayer);
    AddBox(enemy, {1, 1, 1});
    AddSphere(MakeObject("zone", {0, 5, 0}), 1.0f, true);
    GameObject* hidden = MakeObject("hidden", {0, -5, 0});
    hidden->SetLayer(2);
    AddBox(hidden, {1, 1, 1});
  }
};

struct RayCase {
  const char* label;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  int mask;
  bool triggers;
  const char* expected;  // "" for no hit
  float distance;
  Vector3 normal;
};

class RaycastTable : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTable, FindsTheNearestAdmittedCollider) {
  const RayCase& c = GetParam();
  // The parameter table is built before a fixture exists, so it cannot look up a layer by name.
  // Zero stands in for that mask, which means the table cannot test a mask of zero itself.
  const int mask = c.mask == 0 ? LayerMask::GetMask({"Default"}) : c.mask;
  RaycastHit hit;
  const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, mask, c.triggers);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_EQ(hit.normal, c.normal);
  // The direction is normalized before scaling because distance is in world units, not in
  // multiples of the given vector: a direction of (2, 0, 0) still reports 4.5 to near, not 2.25.
  EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * hit.distance);
  EXPECT_EQ(hit.transform, &hit.collider->transform());
}

constexpr int kDefaultMask = LayerMask::DefaultRaycastLayers;
constexpr int kDefaultOnly = 0;  // resolved to the "Default" layer's mask in the test

INSTANTIATE_TEST_SUITE_P(
    Queries, RaycastTable,
    ::testing::Values(
        RayCase{"nearest_of_two_walls", {0, 0, 0}, {1, 0, 0}, 1e4f, kDefaultOnly, true, "near", 4.5f, {-1, 0, 0}},
        RayCase{"nearer_collider_on_another_layer_ignored", {0, 0, 3}, {2, 0, 0}, 1e4f, kDefaultOnly, true, "near",
                4.5f, {-1, 0, 0}},
        RayCase{"nearer_collider_on_an_admitted_layer", {0, 0, 0}, {1, 0, 0}, 1e4f, kDefaultMask, true, "enemy", 1.5f,
                {-1, 0, 0}},
        RayCase{"trigger_reported", {0, 0, 0}, {0, 1, 0}, 1e4f, kDefaultMask, true, "zone", 4.0f, {0, -1, 0}},
        RayCase{"trigger_skipped_when_asked", {0, 0, 0}, {0, 1, 0}, 1e4f, kDefaultMask, false, "", 0, {}},
        RayCase{"origin_inside_not_reported", {5, 0, 0}, {1, 0, 0}, 1e4f, kDefaultOnly, true, "far", 4.5f, {-1, 0, 0}},
        RayCase{"zero_direction_hits_nothing", {0, 0, 0}, {0, 0, 0}, 1e4f, kDefaultMask, true, "", 0, {}},
        RayCase{"grazing_a_face_within_tolerance", {4.5f - 5e-5f, 10, 0}, {0, -1, 0}, 1e4f, kDefaultOnly, true,
                "near", 5.0f, {0, 1, 0}},
        RayCase{"passing_beyond_the_tolerance", {4.5f - 3e-4f, 10, 0}, {0, -1, 0}, 1e4f, kDefaultOnly, true, "", 0,
                {}},
        RayCase{"ray_ignoring_layer_left_out", {0, 0, 0}, {0, -1, 0}, 1e4f, kDefaultMask, true, "", 0, {}},
        RayCase{"ray_ignoring_layer_asked_for", {0, 0, 0}, {0, -1, 0}, 1e4f, LayerMask::AllLayers, true, "hidden",
                4.5f, {0, 1, 0}},
        RayCase{"short_ray_stops_before", {0, 0, 0}, {1, 0, 0}, 4.4f, kDefaultOnly, true, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// The first hit lies on near's face x = 4.5, give or take rounding. A ray from there along the
// face must meet the same box at distance 0, or code that continues from a hit point would slip
// past the surface.
TEST_F(PhysicsQueryTest, APointFromAnEarlierHitCountsAsOnTheFace) {
  RaycastHit first;
  ASSERT_TRUE(Physics::Raycast({0, 0.3f, 0.3f}, {1, 0, 0}, first, 1e4f, LayerMask::GetMask({"Default"})));
  RaycastHit along;
  ASSERT_TRUE(Physics::Raycast(first.point, {0, 1, 0}, along, 1e4f, LayerMask::GetMask({"Default"})));
  EXPECT_EQ(along.collider->name(), "near");
  EXPECT_FLOAT_EQ(along.distance, 0.0f);
  // Leaving the face at once is no hit.
  RaycastHit back;
  // The default mask admits the Enemy layer, so with near left behind the ray goes on to the enemy
  // box.
  ASSERT_TRUE(Physics::Raycast(first.point, {-1, 0, 0}, back));
  EXPECT_EQ(back.collider->name(), "enemy");
}

// Rays along the face x = 4.5 of "near" (y and z in -5..5), tilted off its plane: within the
// face tolerance they hit, from where they come over the face; beyond it they miss.
struct FaceRayCase {
  const char* label;
  Vector3 origin;
  Vector3 direction;
  bool hits;
  float distance;
};

class FaceRayTable : public PhysicsQueryTest, public ::testing::WithParamInterface<FaceRayCase> {};

TEST_P(FaceRayTable, HitsWithinTheFaceToleranceWhateverTheTilt) {
  const FaceRayCase& c = GetParam();
  RaycastHit hit;
  // The name is read after a successful cast, since hit.collider has no meaning otherwise. A hit
  // on another collider counts as missing the face.
  const bool onFace = Physics::Raycast(c.origin, c.direction, hit, 1e4f, LayerMask::GetMask({"Default"})) &&
                      hit.collider->name() == "near";
  ASSERT_EQ(onFace, c.hits);
  if (!onFace) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
}

// What counts is how far off the plane the ray is while over the face. Starting at y = -8 it
// reaches the edge y = -5 after 3 units: 1e-5 off with a tilt of 1e-5 makes 4e-5 there, a hit,
// while 5e-5 off with a tilt of 1e-4 makes 3.5e-4, a miss. With y and z both rising from -8, the
// edge is reached after 3 times the square root of 2. Rays leaving steeply miss even when they
// start on the face.
INSTANTIATE_TEST_SUITE_P(
    Queries, FaceRayTable,
    ::testing::Values(
        FaceRayCase{"tilted_1e6_towards_the_face", {4.5f - 5e-5f, -8, 0}, {1e-6f, 1, 0}, true, 3.0f},
        FaceRayCase{"tilted_1e6_away_from_the_face", {4.5f - 5e-5f, -8, 0}, {-1e-6f, 1, 0}, true, 3.0f},
        FaceRayCase{"tilted_1e5_away_leaving_the_band_over_the_face", {4.5f - 1e-5f, -8, 0}, {-1e-5f, 1, 0}, true,
                    3.0f},
        FaceRayCase{"tilted_1e4_across_the_edge", {4.5f - 5e-5f, -5.2f, 0}, {-1e-4f, 1, 0}, true, 0.2f},
        FaceRayCase{"tilted_1e3_starting_on_the_face", {4.5f - 1e-6f, 0, 0}, {-1e-3f, 1, 0}, true, 0.0f},
        FaceRayCase{"tilted_1e6_slanting_along_z", {4.5f - 2e-5f, 0, -8}, {-1e-6f, 0, 1}, true, 3.0f},
        FaceRayCase{"tilted_both_ways_inside_the_face", {4.5f - 1e-6f, -8, -8}, {-1e-6f, 1, 1}, true,
                    3.0f * std::sqrt(2.0f)},
        FaceRayCase{"beyond_the_tolerance_all_along", {4.5f - 3e-4f, -8, 0}, {1e-6f, 1, 0}, false, 0},
        FaceRayCase{"leaving_the_band_before_the_face", {4.5f - 5e-5f, -8, 0}, {-1e-4f, 1, 0}, false, 0},
        FaceRayCase{"straight_out_of_the_face", {4.5f - 1e-6f, 0, 0}, {-1, 0, 0}, false, 0},
        FaceRayCase{"steeply_out_of_the_face", {4.5f - 1e-6f, 0, 0}, {-1, 0, 1}, false, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// On a turned box far from the origin, rounding puts hit points slightly to either side of the
// face. Rays between two such points must still meet the slab at once, whichever side they start
// on.
TEST_F(PhysicsQueryTest, ARayBetweenTwoHitsOnATurnedFaceHitsThatFace) {
  GameObject* slab = MakeObject("slab", {3, 1, 70});
  slab->transform().SetRotation(Quaternion::Euler(17, 31, 7));
  AddBox(slab, {4, 3, 2});
  int misses = 0;
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) {
      // Both points stay inside the face, whose half extents are 2 and 1.5, and they do not
      // coincide for any i and j here, so the direction between them is not zero.
      const Vector3 local1(-1.5f + 0.25f * static_cast<float>(i), -1.1f + 0.2f * static_cast<float>(j), -1);
      const Vector3 local2(1.7f - 0.3f * static_cast<float>(j), 1.3f - 0.21f * static_cast<float>(i), -1);
      const Vector3 face1 = slab->transform().TransformPoint(local1);
      const Vector3 face2 = slab->transform().TransformPoint(local2);
      const Vector3 outward = slab->transform().rotation() * Vector3(0, 0, -1);
      RaycastHit first, second, along;
      // The first two rays start 3 units outside and shoot straight in, so that the third works
      // from real hit points and not from exact ones.
      ASSERT_TRUE(Physics::Raycast(face1 + outward * 3.0f, -outward, first));
      ASSERT_TRUE(Physics::Raycast(face2 + outward * 3.0f, -outward, second));
      // Misses are counted, not asserted one by one, so a failure tells how many of the 144 pairs
      // are affected.
      if (!Physics::Raycast(first.point, second.point - first.point, along) || along.collider->name() != "slab" ||
          along.distance > 1e-3f)
        ++misses;
    }
  }
  EXPECT_EQ(misses, 0);
}

// The distances are 11.5, 14.5 and 19.5, while the creation order is near, far, enemy, so the
// result shows sorting by distance.
TEST_F(PhysicsQueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  std::vector<std::string> names;
  for (const RaycastHit& hit : Physics::RaycastAll({-10, 0, 0}, {1, 0, 0})) names.push_back(hit.collider->name());
  EXPECT_THAT(names, ::testing::ElementsAre("enemy", "near", "far"));
}

// The boxes span 0 to 1 and 1 to 2 along x and share the face x = 1. A ray up that face meets both
// at y = -0.5, the same distance of 2.5, and the tie is listed in the order they were made.
TEST_F(PhysicsQueryTest, ProbesAtAJunctionOfTwoBoxesMeetBothOnce) {
  AddBox(MakeObject("left", {0.5f, 0, 20}), {1, 1, 1});
  AddBox(MakeObject("right", {1.5f, 0, 20}), {1, 1, 1});
  const auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->name());
    return out;
  };
  EXPECT_THAT(names(Physics::RaycastAll({-1, 0, 20}, {1, 0, 0})), ::testing::ElementsAre("left", "right"));
  // Along the shared face: both boxes, each once.
  EXPECT_THAT(names(Physics::RaycastAll({1, -3, 20}, {0, 1, 0})), ::testing::ElementsAre("left", "right"));
  std::vector<std::string> touched;
  for (const Engine::Collider* c : Physics::OverlapSphere({1, 0, 20}, 0.1f)) touched.push_back(c->name());
  EXPECT_THAT(touched, ::testing::ElementsAre("left", "right"));
}

// Each state is undone before the next is tried, so every miss has one cause. No step runs in
// between: even Destroy must hide the wall from the very next query.
TEST_F(PhysicsQueryTest, DisabledCollidersAndInactiveObjectsAreNeverFound) {
  GameObject* wall = MakeObject("wall", {0, 0, -5});
  Engine::BoxCollider* box = AddBox(wall, {10, 10, 1});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, -5}, 1.0f).empty());
  box->SetEnabled(true);
  wall->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
  wall->SetActive(true);
  Engine::Destroy(wall);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(PhysicsQueryTest, RotatedBoxesAndCapsulesAreHitOnTheirSurface) {
  GameObject* diamond = MakeObject("diamond", {0, 0, 30});
  diamond->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  AddBox(diamond, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 0, 30}, {1, 0, 0}, hit));
  // The 45 degree turn points an edge at the ray, and that edge is half the diagonal of a 2 by 2
  // square from the centre, the square root of 2.
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-5f);

  GameObject* pill = MakeObject("pill", {0, 0, 40});
  auto* capsule = pill->AddComponent<Engine::CapsuleCollider>();
  capsule->SetRadius(0.5f);
  // The height includes the round ends: the tip is at 1.5, so a ray from y = 5 travels 3.5. The
  // straight side reaches y = 1, which is why the ray at 0.9 gets a level normal.
  capsule->SetHeight(3.0f);
  ASSERT_TRUE(Physics::Raycast({0, 5, 40}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
  EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
  ASSERT_TRUE(Physics::Raycast({-5, 0.9f, 40}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
}

// The sphere reaches from 2.5 to 4.5, exactly touching enemy and near, and touching counts. At
// radius 0.49 it falls short of both.
TEST_F(PhysicsQueryTest, OverlapSphereListsTouchingCollidersInCreationOrder) {
  std::vector<std::string> names;
  for (const Engine::Collider* c : Physics::OverlapSphere({3.5f, 0, 0}, 1.0f, LayerMask::AllLayers))
    names.push_back(c->name());
  EXPECT_THAT(names, ::testing::ElementsAre("near", "enemy"));
  EXPECT_TRUE(Physics::OverlapSphere({3.5f, 0, 0}, 0.49f).empty());
}

TEST_F(PhysicsQueryTest, BoundsAndClosestPointsFollowTheShapeEnabledOrNot) {
  GameObject* go = MakeObject("scaled", {0, 0, 50});
  // The scale applies to the size and to the centre offset: the width becomes 2 and the offset 1,
  // so the box spans x from 0 to 2. A point already inside is returned unchanged.
  go->transform().SetLocalScale({2, 1, 1});
  Engine::BoxCollider* box = AddBox(go, {1, 1, 1});
  box->SetCenter({0.5f, 0, 0});
  box->SetEnabled(false);
  EXPECT_EQ(box->bounds().center, Vector3(1, 0, 50));
  EXPECT_EQ(box->bounds().size(), Vector3(2, 1, 1));
  EXPECT_EQ(box->ClosestPoint({5, 0, 50}), Vector3(2, 0, 50));
  EXPECT_EQ(box->ClosestPoint({1, 0.2f, 50}), Vector3(1, 0.2f, 50));
  Engine::SphereCollider* ball = AddSphere(MakeObject("ball", {0, 0, 60}), 1.0f);
  // Turning a ball must not widen its bounds, so their nearest corner to (3, 3) stays at (1, 1).
  ball->transform().SetRotation(Quaternion::Euler(0, 0, 45));
  EXPECT_EQ(ball->ClosestPoint({0, 3, 60}), Vector3(0, 1, 60));
  EXPECT_EQ(ball->ClosestPointOnBounds({3, 3, 60}), Vector3(1, 1, 60));
}

TEST_F(PhysicsQueryTest, LayerNamesComeFromTheSettings) {
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), kEnemyLayer);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(kEnemyLayer), "Enemy");
  // An unknown name adds no bit: the result is 1 plus 256, or 257.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Nope", "Enemy"}), 1 | (1 << kEnemyLayer));
  EXPECT_EQ(LayerMask::GetMask({"Nope"}), 0);
}


// A collider's body is the nearest one up its chain, followed through bodies added, destroyed
// and freed and through re-parenting, asked for again at every change.
TEST_F(PhysicsQueryTest, AColliderFindsItsNearestBodyThroughChanges) {
  GameObject* rig = MakeObject("rig", {0, 20, 0}, BodyKind::Kinematic);
  GameObject* arm = MakeObject("arm", {1, 20, 0}, BodyKind::Static, &rig->transform());
  const Engine::SphereCollider* hand =
      AddSphere(MakeObject("hand", {2, 20, 0}, BodyKind::Static, &arm->transform()), 0.5f);
  Engine::Rigidbody* rigBody = rig->GetComponent<Engine::Rigidbody>();
  EXPECT_EQ(hand->attachedRigidbody(), rigBody);
  auto* armBody = arm->AddComponent<Engine::Rigidbody>();
  EXPECT_EQ(hand->attachedRigidbody(), armBody) << "a nearer body added";
  // Destroy frees the body later, at the step below, but the search must pass over it from this
  // moment on.
  Engine::Destroy(armBody);
  EXPECT_EQ(hand->attachedRigidbody(), rigBody) << "destroyed, though not freed yet";
  Step(0.02f);
  EXPECT_EQ(hand->attachedRigidbody(), rigBody) << "freed";
  // The hand moves along as a child of the arm, so its chain changes although its own parent does
  // not.
  arm->transform().SetParent(nullptr);
  EXPECT_EQ(hand->attachedRigidbody(), nullptr) << "re-parented away from the body";
  arm->transform().SetParent(&rig->transform());
  EXPECT_EQ(hand->attachedRigidbody(), rigBody);
  // The body is gone at once here, so no step is needed before asking.
  Engine::DestroyImmediate(rigBody);
  EXPECT_EQ(hand->attachedRigidbody(), nullptr);
}
}  // namespace
