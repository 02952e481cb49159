/*
 * Drops a unit box on static ground, steps the world at a fixed rate until the box sleeps, and
 * checks what keeps a body asleep, what wakes it and what must stay awake. Cases that start from
 * rest call SleepsWithin first, then disturb the scene and step again, because sleep is judged
 * after a step. The parameterized suite runs on the same fixture and hands it to one small action
 * per case, so the fixture's state is public. The last two cases build bodies of their own beside
 * the box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;
using Testing::BodyKind;
using Testing::MakeObject;
using Testing::AddBox;
using Testing::AddSphere;

// Seconds per step, so 50 steps make one second; the step counts in the loops below rest on this.
constexpr float kFixedStep = 0.02f;

// A box dropped on a static ground box, left until it sleeps.
class SleepingTest : public Testing::EngineTest {
 protected:
  // The ground is 1 high and centred at y -0.5, so its top lies at y 0. The box starts with its
  // centre at 0.6 and its underside at 0.1, so it falls a little and comes to rest with its centre
  // near 0.5.
  void SetUp() override {
    ground = MakeObject("ground", {0, -0.5f, 0});
    groundBox = AddBox(ground, {20, 1, 20});
    boxObject = MakeObject("box", {0, 0.6f, 0}, BodyKind::Dynamic);
    AddBox(boxObject, {1, 1, 1});
    // Attached before the first step, so the landing itself gets into the journal.
    boxObject->AddComponent<Testing::EventLog>(journal);
    box = boxObject->GetComponent<Rigidbody>();
    box->SetUseGravity(true);
  }
  void FixedStep() { Step(kFixedStep); }
  // Steps until the box sleeps; false when it is still awake after `seconds`.
  bool SleepsWithin(float seconds, Rigidbody* body = nullptr) {
    // A default argument cannot name a non-static member, so null stands for the fixture's box.
    body = body ? body : box;
    // Steps before it looks, so even a body already asleep goes through one more step. A limit of
    // 2.5 allows about 125 steps.
    for (float t = 0; t < seconds; t += kFixedStep) {
      FixedStep();
      if (body->IsSleeping()) return true;
    }
    return false;
  }

  // Reached by the cases of the table below.
 public:
  std::vector<std::string> journal;
  GameObject* ground = nullptr;
  Engine::BoxCollider* groundBox = nullptr;
  GameObject* boxObject = nullptr;
  Rigidbody* box = nullptr;
};

TEST_F(SleepingTest, ABodyAtRestSleepsStillWithItsContactKept) {
  ASSERT_TRUE(SleepsWithin(2.5f));
  // Taken once the box sleeps and compared exactly after 100 more steps (two seconds), so even a
  // tiny drift of the sleeper fails the test.
  const Vector3 at = box->transform().position();
  EXPECT_NEAR(at.y, 0.5f, 0.02f);
  for (int i = 0; i < 100; ++i) FixedStep();
  EXPECT_TRUE(box->IsSleeping());
  EXPECT_EQ(box->velocity(), Vector3::zero());
  EXPECT_EQ(box->angularVelocity(), Vector3::zero());
  EXPECT_EQ(box->transform().position(), at);
  // One enter when it landed, no exit while it sleeps on the ground.
  EXPECT_EQ(journal, std::vector<std::string>{"box.OnCollisionEnter(ground)"});
}

// One cause of waking. The label becomes the end of the test's name, so it must be unique and hold
// only letters, digits and underscores; the action gets the fixture and can reach the box, the
// ground and the world.
struct WakeCase {
  const char* label;
  std::function<void(SleepingTest&)> act;
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class Wakes : public SleepingTest, public ::testing::WithParamInterface<WakeCase> {};

// Whatever a player would expect to move or change the body wakes it at the next step.
TEST_P(Wakes, TheSleepingBody) {
  ASSERT_TRUE(SleepsWithin(2.5f));
  GetParam().act(*this);
  // Just one step is granted: a cause that took effect later, or a body that dozed off again
  // within the step, fails the case.
  FixedStep();
  EXPECT_FALSE(box->IsSleeping());
}

// The causes run from pushes on the box, through its settings, joints and colliders, to the ground
// under it and the settings of the whole world. Teleport puts the box at x 3 at its resting
// height, still over the ground that reaches from -10 to 10, so it has to wake even though it
// could rest there just as well.
INSTANTIATE_TEST_SUITE_P(
    Causes, Wakes,
    ::testing::Values(
        WakeCase{"Force", [](SleepingTest& t) { t.box->AddForce({1, 0, 0}); }},
        WakeCase{"Impulse", [](SleepingTest& t) { t.box->AddForce({1, 0, 0}, Engine::ForceMode::Impulse); }},
        WakeCase{"Torque", [](SleepingTest& t) { t.box->AddTorque({0, 1, 0}); }},
        WakeCase{"Explosion", [](SleepingTest& t) { t.box->AddExplosionForce(10, {2, 0.5f, 0}, 5); }},
        WakeCase{"Velocity", [](SleepingTest& t) { t.box->SetVelocity({1, 0, 0}); }},
        WakeCase{"AngularVelocity", [](SleepingTest& t) { t.box->SetAngularVelocity({0, 1, 0}); }},
        WakeCase{"Teleport", [](SleepingTest& t) { t.box->transform().SetPosition({3, 0.5f, 0}); }},
        WakeCase{"Mass", [](SleepingTest& t) { t.box->SetMass(3); }},
        WakeCase{"Constraints", [](SleepingTest& t) { t.box->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation); }},
        WakeCase{"Drag", [](SleepingTest& t) { t.box->SetDrag(1); }},
        WakeCase{"GravityUse", [](SleepingTest& t) { t.box->SetUseGravity(false); }},
        WakeCase{"JointAdded", [](SleepingTest& t) { t.boxObject->AddComponent<Engine::FixedJoint>(); }},
        WakeCase{"ColliderAdded", [](SleepingTest& t) { AddSphere(t.boxObject, 0.2f); }},
        WakeCase{"ColliderResized", [](SleepingTest& t) { t.boxObject->GetComponent<Engine::BoxCollider>()->SetSize({1, 0.5f, 1}); }},
        WakeCase{"ColliderDisabled", [](SleepingTest& t) { t.boxObject->GetComponent<Engine::BoxCollider>()->SetEnabled(false); }},
        WakeCase{"GroundMoved", [](SleepingTest& t) { t.ground->transform().SetPosition({0, -1.0f, 0}); }},
        WakeCase{"GroundDisabled", [](SleepingTest& t) { t.groundBox->SetEnabled(false); }},
        WakeCase{"GroundDestroyed", [](SleepingTest& t) { Engine::Destroy(t.ground); }},
        WakeCase{"WorldGravity", [](SleepingTest&) { Engine::PhysicsWorld::Current().SetGravity({0, -5, 0}); }},
        WakeCase{"LayerMatrix", [](SleepingTest&) { Engine::Physics::IgnoreLayerCollision(0, 4, true); }}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.label); });

TEST_F(SleepingTest, ABodyWhoseGroundGoesFalls) {
  ASSERT_TRUE(SleepsWithin(2.5f));
  groundBox->SetEnabled(false);
  // Half a second of falling. The centre starts near 0.5 and must get below 0, where the top of
  // the ground was, which a box still held up could not do.
  for (int i = 0; i < 25; ++i) FixedStep();
  EXPECT_LT(box->transform().position().y, 0.0f);
}

TEST_F(SleepingTest, ABodyDroppedOnASleeperWakesIt) {
  ASSERT_TRUE(SleepsWithin(2.5f));
  GameObject* ball = MakeObject("ball", {0, 3, 0}, BodyKind::Dynamic);
  AddSphere(ball, 0.3f);
  ball->GetComponent<Rigidbody>()->SetUseGravity(true);
  bool woke = false;
  // The ball's underside starts at 2.7 and the box's top is near 1, so it has one second to fall
  // about 1.7. The loop stops at the first waking, since the box may settle and sleep again later.
  for (int i = 0; i < 50 && !woke; ++i) {
    FixedStep();
    woke = !box->IsSleeping();
  }
  EXPECT_TRUE(woke);
}

TEST_F(SleepingTest, ABodyLinkedToAMovingKinematicBodyWakes) {
  ASSERT_TRUE(SleepsWithin(2.5f));
  GameObject* anchor = MakeObject("anchor", {0, 3, 0}, BodyKind::Kinematic);
  auto* joint = boxObject->AddComponent<Engine::CharacterJoint>();
  joint->SetConnectedBody(anchor->GetComponent<Rigidbody>());
  // Adding a joint can itself wake the box, so it must fall asleep again first; otherwise the last
  // check could pass without the anchor's move.
  ASSERT_TRUE(SleepsWithin(2.5f));
  // Only the anchor is moved, so the waking has to reach the box through the joint.
  anchor->transform().SetPosition({0, 4, 0});
  FixedStep();
  EXPECT_FALSE(box->IsSleeping());
}

// Nothing a level needs stops: a slowly rolling ball, a body carried by a moving platform.
TEST_F(SleepingTest, ASlowlyRollingBallAndACarriedBodyStayAwake) {
  GameObject* ball = MakeObject("ball", {-5, 0.3f, 0}, BodyKind::Dynamic);
  AddSphere(ball, 0.3f);
  Rigidbody* rolling = ball->GetComponent<Rigidbody>();
  rolling->SetUseGravity(true);
  rolling->SetVelocity({0.3f, 0, 0});
  // Matches the speed for rolling without slipping: a spin of 1 at radius 0.3 gives 0.3 along x.
  rolling->SetAngularVelocity({0, 0, -1.0f});
  rolling->SetAngularDrag(0);
  GameObject* platform = MakeObject("platform", {5, 0.25f, 0}, BodyKind::Kinematic);
  AddBox(platform, {2, 0.5f, 2});
  GameObject* rider = MakeObject("rider", {5, 0.8f, 0}, BodyKind::Dynamic);
  AddBox(rider, {0.5f, 0.5f, 0.5f});
  rider->GetComponent<Rigidbody>()->SetUseGravity(true);
  // Four seconds, longer than the 2.5 in which the box above falls asleep. At 0.3 a second the
  // ball gets from -5 to about -3.8, hence the bound of -4.
  for (int i = 0; i < 200; ++i) {
    // Moves 0.002 a step, or 0.1 a second, and ends near 5.4; the rider must be carried past 5.2.
    platform->transform().SetPosition({5 + 0.002f * static_cast<float>(i), 0.25f, 0});
    FixedStep();
  }
  EXPECT_FALSE(rolling->IsSleeping());
  EXPECT_GT(ball->transform().position().x, -4.0f);
  EXPECT_FALSE(rider->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_GT(rider->transform().position().x, 5.2f);
}

// A ragdoll lying on the ground sleeps as a whole soon after it settles.
TEST_F(SleepingTest, ARagdollOnTheGroundSleeps) {
  std::vector<Rigidbody*> parts;
  GameObject* root = MakeObject("root", {0, 1, 3}, BodyKind::Dynamic);
  AddBox(root, {0.6f, 0.3f, 0.3f});
  parts.push_back(root->GetComponent<Rigidbody>());
  // Builds two arms of two limbs each. Limbs 0 and 1 hang on the root at x -0.6 and 0.6; limb 2
  // hangs on parts[1] at -0.9 and limb 3 on parts[2] at 0.9. Limb i lands at parts[i + 1], so the
  // order of pushing decides who is joined to whom.
  for (int i = 0; i < 4; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    GameObject* limb = MakeObject("limb", {side * (0.3f + 0.3f * static_cast<float>(1 + i / 2)), 1, 3}, BodyKind::Dynamic,
                                  &parts[static_cast<std::size_t>(i < 2 ? 0 : i - 1)]->transform());
    auto* capsule = limb->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetHeight(0.3f);
    capsule->SetDirection(0);
    auto* joint = limb->AddComponent<Engine::CharacterJoint>();
    joint->SetConnectedBody(parts[static_cast<std::size_t>(i < 2 ? 0 : i - 1)]);
    parts.push_back(limb->GetComponent<Rigidbody>());
  }
  for (Rigidbody* part : parts) part->SetUseGravity(true);
  ASSERT_TRUE(SleepsWithin(4.0f, parts[0]));
  // No step is taken after the root is seen asleep, so the limbs must be asleep at that same step.
  for (Rigidbody* part : parts) EXPECT_TRUE(part->IsSleeping());
  EXPECT_GT(parts[0]->transform().position().y, 0.0f);
}

}  // namespace
