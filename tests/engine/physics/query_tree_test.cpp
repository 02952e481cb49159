#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/math/quaternion.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Collider;
using Engine::LayerMask;
using Engine::Physics;
using Engine::RaycastHit;
using Engine::Vector3;
using Testing::MakeObject;

constexpr int kShapes = 120;
constexpr int kRays = 400;
constexpr int kEnemyLayer = 8;

// A crowd of turned boxes, spheres and capsules on three layers, some of them triggers, some
// moved a little (within the tree's margin) or far after the first query, some added after
// it and some disabled; every query must find what testing every live collider finds.
class QueryTreeTest : public Testing::EngineTest {
 protected:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  Vector3 Point(float reach) { return {Uniform(-reach, reach), Uniform(-reach, reach), Uniform(-reach, reach)}; }
  Vector3 Direction() {
    Vector3 d = Point(1.0f);
    // Some rays run along an axis, so their other components are exactly zero.
    if (Pick(4) == 0) d = Pick(2) == 0 ? Vector3(d.x, 0, 0) : Vector3(0, d.y, 0);
    return d.sqrMagnitude() > 1e-6f ? d.normalized() : Vector3(1, 0, 0);
  }

  void AddShapes(int count) {
    for (int i = 0; i < count; ++i) {
      Engine::GameObject* go = MakeObject("shape", Point(12.0f));
      // A third stay unturned, so their bounds are tight around them.
      if (Pick(3) != 0)
        go->transform().SetRotation(Engine::Quaternion::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)));
      const int layers[] = {0, 2, kEnemyLayer};
      go->SetLayer(layers[Pick(3)]);
      Collider* collider = nullptr;
      switch (Pick(3)) {
        case 0:
          collider = Testing::AddBox(go, {Uniform(0.1f, 3), Uniform(0.1f, 3), Uniform(0.1f, 3)});
          break;
        case 1:
          collider = Testing::AddSphere(go, Uniform(0.1f, 1.5f));
          break;
        default: {
          auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
          capsule->SetRadius(Uniform(0.1f, 0.8f));
          capsule->SetHeight(Uniform(0.2f, 4));
          capsule->SetDirection(Pick(3));
          collider = capsule;
        }
      }
      collider->SetIsTrigger(Pick(5) == 0);
      colliders_.push_back(collider);
    }
  }

  // Every enabled collider the mask and trigger choice admit, tested one by one.
  std::vector<RaycastHit> EveryHit(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                   bool triggers) const {
    std::vector<RaycastHit> hits;
    for (Collider* collider : colliders_) {
      if (!collider->enabled() || (static_cast<unsigned>(mask) >> collider->gameObject().layer() & 1u) == 0 ||
          (!triggers && collider->isTrigger()))
        continue;
      RaycastHit hit;
      if (!collider->worldShape().Raycast(origin, direction, maxDistance, hit.distance, hit.normal)) continue;
      hit.collider = collider;
      hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.collider->instanceId() < b.collider->instanceId();
    });
    return hits;
  }

  void ExpectRay(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool triggers) {
    SCOPED_TRACE(::testing::Message() << "ray from " << origin.x << ", " << origin.y << ", " << origin.z << " along "
                                      << direction.x << ", " << direction.y << ", " << direction.z);
    // The queries take the direction as a unit one afresh, which may move its last bit.
    const std::vector<RaycastHit> expected = EveryHit(origin, direction.normalized(), maxDistance, mask, triggers);
    const std::vector<RaycastHit> all = Physics::RaycastAll(origin, direction, maxDistance, mask, triggers);
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i].collider, expected[i].collider);
      EXPECT_EQ(all[i].distance, expected[i].distance);
    }
    RaycastHit nearest;
    ASSERT_EQ(Physics::Raycast(origin, direction, nearest, maxDistance, mask, triggers), !expected.empty());
    if (expected.empty()) return;
    EXPECT_EQ(nearest.collider, expected.front().collider);
    EXPECT_EQ(nearest.distance, expected.front().distance);
  }

  void ExpectRays() {
    const int masks[] = {LayerMask::DefaultRaycastLayers, LayerMask::AllLayers, 1 << kEnemyLayer};
    std::vector<RaycastHit> earlier;
    for (int r = 0; r < kRays; ++r) {
      const float lengths[] = {Physics::kMaxDistance, 6.0f, 0.0f};
      const float maxDistance = lengths[Pick(3)];
      const int mask = masks[Pick(3)];
      const bool triggers = Pick(2) == 0;
      Vector3 origin = Point(16.0f), direction = Direction();
      if (!earlier.empty() && Pick(3) == 0) {
        // From a point of an earlier hit, along the surface there.
        const RaycastHit& from = earlier[static_cast<std::size_t>(Pick(static_cast<int>(earlier.size())))];
        origin = from.point;
        direction = Vector3::Cross(from.normal, direction).normalized();
        if (direction.sqrMagnitude() == 0.0f) direction = Vector3(1, 0, 0);
      }
      ExpectRay(origin, direction, maxDistance, mask, triggers);
      RaycastHit hit;
      if (Physics::Raycast(origin, direction, hit, maxDistance, LayerMask::AllLayers)) earlier.push_back(hit);
    }
  }

  std::mt19937 random_{2613};
  std::vector<Collider*> colliders_;
};

TEST_F(QueryTreeTest, RaysFindWhatTestingEveryColliderFinds) {
  AddShapes(kShapes);
  ExpectRays();
  // Twice: moved a little (the second time within the margin a moved box gets), far, or
  // turned; newcomers; some switched off.
  for (int round = 0; round < 2; ++round) {
    for (Collider* collider : colliders_) {
      Engine::Transform& t = collider->transform();
      switch (Pick(4)) {
        case 0:
          t.SetPosition(t.position() + Point(0.03f));
          break;
        case 1:
          t.SetPosition(Point(12.0f));
          break;
        case 2:
          t.SetRotation(Engine::Quaternion::Euler(Uniform(0, 360) * static_cast<float>(Pick(2)), 0, 0));
          break;
        default:
          break;
      }
      if (Pick(8) == 0) collider->SetEnabled(false);
    }
    AddShapes(kShapes / 4);
    ExpectRays();
  }
}

// A box that moved once has a roomy place in the tree; moved again within it, a ray running along
// its new face, outside where it was, still meets it.
TEST_F(QueryTreeTest, ABoxMovedWithinItsRoomIsFoundWhereItIsNow) {
  Engine::GameObject* go = MakeObject("box", {0, 0, 0});
  Testing::AddBox(go, {1, 1, 1});
  const Vector3 along(0, 0, 1);
  for (const float top : {0.52f, 0.55f, 0.58f}) {
    go->transform().SetPosition({0, top - 0.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, top, -5}, along, hit)) << "top face at " << top;
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(Physics::RaycastAll({0, top, -5}, along).size(), 1u);
  }
}

TEST_F(QueryTreeTest, OverlapSphereFindsWhatTestingEveryColliderFinds) {
  AddShapes(kShapes);
  for (int s = 0; s < kRays; ++s) {
    const Vector3 center = Point(14.0f);
    const float radius = Uniform(0.0f, 3.0f);
    const Engine::WorldShape probe = Engine::WorldShape::Round(center, center, radius);
    std::vector<Collider*> expected;
    for (Collider* collider : colliders_)
      if (collider->gameObject().layer() != 2 &&
          Engine::WorldShape::Separation(probe, collider->worldShape()) <= Engine::WorldShape::kSurfaceTolerance)
        expected.push_back(collider);
    EXPECT_EQ(Physics::OverlapSphere(center, radius), expected);
  }
}

}  // namespace
