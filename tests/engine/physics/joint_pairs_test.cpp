#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;
using Engine::Rigidbody;
using Testing::AddBox;
using Testing::BodyKind;
using Testing::MakeObject;

constexpr float kStep = 0.02f;

// Two unit boxes without gravity, overlapping by 0.4 along x: unlinked, the solver pushes them
// apart; linked (or both linked to one same body), they do not collide. Links are made and
// removed while the two already overlap, and the bodies then stand still, so no move of theirs
// makes Bullet look at the pair again.
class JointPairsTest : public Testing::EngineTest {
 protected:
  GameObject* left = MakeObject("left", {0, 0, 0}, BodyKind::Dynamic);
  GameObject* right = MakeObject("right", {0.6f, 0, 0}, BodyKind::Dynamic);

  JointPairsTest() {
    AddBox(left, {1, 1, 1});
    AddBox(right, {1, 1, 1});
  }
  static Engine::Joint* Link(GameObject* from, GameObject* to) {
    auto* joint = from->AddComponent<Engine::FixedJoint>();
    joint->SetConnectedBody(to->GetComponent<Rigidbody>());
    return joint;
  }
  float Gap() const { return right->transform().position().x - left->transform().position().x; }
  static void Stop(GameObject* go) {
    go->GetComponent<Rigidbody>()->SetVelocity({});
    go->GetComponent<Rigidbody>()->SetAngularVelocity({});
  }
  void RunSteps(int steps) {
    for (int i = 0; i < steps; ++i) Step(kStep);
  }
};

TEST_F(JointPairsTest, ALinkMadeBetweenOverlappingBodiesStopsTheirCollision) {
  RunSteps(1);
  const float gap = Gap();
  ASSERT_GT(gap, 0.6f);  // they collide
  ASSERT_LT(gap, 0.9f);  // and still overlap
  Stop(left);
  Stop(right);
  const float at = left->transform().position().x;
  Link(right, left);
  RunSteps(25);
  EXPECT_NEAR(Gap(), gap, 1e-3f);
  EXPECT_NEAR(left->transform().position().x, at, 1e-3f);
}

TEST_F(JointPairsTest, ARemovedLinkLetsTheStillOverlappingBodiesCollideAgain) {
  Engine::Joint* joint = Link(right, left);
  RunSteps(25);
  ASSERT_NEAR(Gap(), 0.6f, 1e-3f);
  Engine::Destroy(joint);
  RunSteps(25);
  EXPECT_GT(Gap(), 0.9f);
}

TEST_F(JointPairsTest, BodiesLinkedToOneSameBodyCollideOnceOneLinkGoes) {
  GameObject* hub = MakeObject("hub", {0.3f, 3, 0}, BodyKind::Kinematic);
  AddBox(hub, {0.2f, 0.2f, 0.2f});
  Engine::Joint* leftLink = Link(left, hub);
  Link(right, hub);
  RunSteps(25);
  ASSERT_NEAR(Gap(), 0.6f, 1e-3f);
  Engine::Destroy(leftLink);
  RunSteps(25);
  EXPECT_LT(left->transform().position().x, -0.1f);
}

}  // namespace
