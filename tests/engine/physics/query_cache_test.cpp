/*
 * Checks that physics queries reflect a change to the scene at once, without a simulation step in
 * between. Each table case first probes an unchanged scene, so that whatever the queries keep
 * between calls is filled, then makes one kind of change and probes again. Two parallel rays tell
 * where the box is now: one through its first place and one through the empty spot 10 units along
 * z. A last test does the same for sphere and capsule settings.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/object_functions.h"
#include "engine/data/instantiate.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Physics;
using Engine::Quaternion;
using Engine::RaycastHit;
using Engine::Transform;
using Engine::Vector3;
using Testing::AddBox;
using Testing::BodyKind;
using Testing::MakeObject;

// A hit distance is not negative, so this value cannot be mistaken for one.
constexpr float kMiss = -1.0f;

// A unit box "target" under "holder" at (0, 0, 0) and an empty "elsewhere" at (0, 0, 10),
// each probed by a ray along +x from x = -10. Every query sees the scene as it is at that
// moment, even when it changed since the last query of the same frame.
struct Scene {
  Transform& holder;
  Transform& target;
  BoxCollider& box;
  Transform& elsewhere;
};

struct ChangeCase {
  const char* label;
  std::function<void(Scene&)> change;
  float atHolder;     // distance of the hit along the ray through the holder, or kMiss
  float atElsewhere;  // the same through "elsewhere"
};

// GoogleTest calls this to show the parameter; the std::function inside has no readable form of
// its own.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.label; }

// The ray starts at x = -10, so an unmoved unit box, with its front at -0.5, gives 9.5. The name
// check means that a copy must also be called target to count.
float Probe(float z) {
  RaycastHit hit;
  if (!Physics::Raycast({-10, 0, z}, {1, 0, 0}, hit)) return kMiss;
  EXPECT_EQ(hit.collider->name(), "target");
  return hit.distance;
}

class QueryCacheTest : public Testing::EngineTest {};

class QueryChanges : public QueryCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(QueryChanges, AreSeenByTheNextQueryOfTheSameFrame) {
  GameObject* holder = MakeObject("holder", {0, 0, 0});
  GameObject* target = MakeObject("target", {0, 0, 0}, BodyKind::Static, &holder->transform());
  BoxCollider* box = AddBox(target, {1, 1, 1});
  GameObject* elsewhere = MakeObject("elsewhere", {0, 0, 10});
  Scene scene{holder->transform(), target->transform(), *box, elsewhere->transform()};
  Step(0.02f);
  // These probes are more than a check of the start: without them the later queries would be the
  // first ones, and outdated data could not show.
  ASSERT_FLOAT_EQ(Probe(0), 9.5f);
  ASSERT_EQ(Probe(10), kMiss);

  GetParam().change(scene);
  EXPECT_NEAR(Probe(0), GetParam().atHolder, 1e-5f);
  EXPECT_NEAR(Probe(10), GetParam().atElsewhere, 1e-5f);
  // The overlap query has to agree with the rays about the second place.
  const bool seenElsewhere = !Physics::OverlapSphere({0, 0, 10}, 0.1f).empty();
  EXPECT_EQ(seenElsewhere, GetParam().atElsewhere != kMiss);
}

// The hit distance is 10 plus the x of the box's front. A local move to x = 1 puts the front at
// 0.5 and gives 10.5; a parent three times as wide puts it at -1.5 and gives 8.5; a 45 degree turn
// points a corner at the ray, 0.707 from the centre, and gives about 9.293.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryChanges,
    ::testing::Values(
        ChangeCase{"a small move", [](Scene& s) { s.target.SetPosition({0.02f, 0, 0}); }, 9.52f, kMiss},
        ChangeCase{"a long move", [](Scene& s) { s.target.SetPosition({0, 0, 10}); }, kMiss, 9.5f},
        ChangeCase{"a local move", [](Scene& s) { s.target.SetLocalPosition({1, 0, 0}); }, 10.5f, kMiss},
        ChangeCase{"the parent moves", [](Scene& s) { s.holder.SetPosition({3, 0, 0}); }, 12.5f, kMiss},
        ChangeCase{"the parent grows", [](Scene& s) { s.holder.SetLocalScale({3, 1, 1}); }, 8.5f, kMiss},
        ChangeCase{"the parent turns", [](Scene& s) { s.holder.SetRotation(Quaternion::Euler(0, 0, 45)); },
                   10.0f - std::sqrt(0.5f), kMiss},
        ChangeCase{"re-parented in place, then the new parent moves",
                   [](Scene& s) {
                     // The box keeps its world place, so it is now at z = -10 relative to its new
                     // parent. Moving that parent to z = 20 then carries it to z = 10.
                     s.target.SetParent(&s.elsewhere);
                     s.elsewhere.SetPosition({0, 0, 20});
                   },
                   kMiss, 9.5f},
        ChangeCase{"re-parented at its local place", [](Scene& s) { s.target.SetParent(&s.elsewhere, false); },
                   kMiss, 9.5f},
        ChangeCase{"the size changes", [](Scene& s) { s.box.SetSize({3, 1, 1}); }, 8.5f, kMiss},
        ChangeCase{"the centre changes", [](Scene& s) { s.box.SetCenter({0, 0, 10}); }, kMiss, 9.5f},
        ChangeCase{"disabled", [](Scene& s) { s.box.SetEnabled(false); }, kMiss, kMiss},
        ChangeCase{"the parent deactivated", [](Scene& s) { s.holder.gameObject().SetActive(false); }, kMiss, kMiss},
        ChangeCase{"the parent destroyed", [](Scene& s) { Engine::Destroy(&s.holder.gameObject()); }, kMiss, kMiss},
        ChangeCase{"destroyed, a copy made in its place",
                   [](Scene& s) {
                     // The copy is made while the source is still alive, and takes the name that
                     // Probe expects.
                     GameObject* copy = Engine::Instantiate(&s.target.gameObject());
                     copy->SetName("target");
                     Engine::Destroy(&s.target.gameObject());
                     copy->transform().SetPosition({0, 0, 10});
                   },
                   kMiss, 9.5f}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in a test name, so "a small move"
      // becomes a_small_move. The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name = info.param.label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(QueryCacheTest, EveryShapeSettingIsSeenAtOnce) {
  auto* ball = Testing::AddSphere(MakeObject("target", {0, 0, 0}), 0.5f);
  auto* pill = MakeObject("target", {0, 0, 10})->AddComponent<Engine::CapsuleCollider>();
  pill->SetRadius(0.5f);
  // A height of twice the radius makes the capsule a plain ball, so both shapes start at 9.5.
  pill->SetHeight(1.0f);
  EXPECT_FLOAT_EQ(Probe(0), 9.5f);
  EXPECT_FLOAT_EQ(Probe(10), 9.5f);
  ball->SetRadius(2.0f);
  EXPECT_FLOAT_EQ(Probe(0), 8.0f);
  pill->SetRadius(1.0f);
  EXPECT_FLOAT_EQ(Probe(10), 9.0f);
  // Upright, the greater height would not change this ray's distance. Laid along x it reaches 3
  // units towards the ray, so 7 shows that both settings were seen.
  pill->SetHeight(6.0f);
  pill->SetDirection(0);
  EXPECT_FLOAT_EQ(Probe(10), 7.0f);
}

}  // namespace
