/*
 * Runs small physics scenes in fixed steps and compares positions and velocities with worked
 * values or with bounds. A test builds its bodies, applies a force, a velocity or a change to a
 * collider, and then advances the runtime, since the effect shows once a step has run. Gravity is
 * switched on by the tests that need it, so elsewhere a velocity changes through the tested call
 * alone. The ragdoll tests at the end link a torso and four limbs with three kinds of joint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;
using Testing::AddBox;
using Testing::AddSphere;
using Testing::BodyKind;
using Testing::MakeObject;

// The length of one physics step in seconds. Expected values are counted in these steps, so the
// tests advance the runtime by the same amount.
constexpr float kStep = 0.02f;

class DynamicsTest : public Testing::EngineTest {
 protected:
  // The radius matters to the ground tests: their ground has its top at y = 0, so a resting ball
  // has its centre at 0.5.
  Rigidbody* Ball(Vector3 position, BodyKind kind = BodyKind::Dynamic) {
    GameObject* go = MakeObject("ball", position, kind);
    AddSphere(go, 0.5f);
    return go->GetComponent<Rigidbody>();
  }
  void FixedStep() { Step(kStep); }
};

TEST_F(DynamicsTest, GravityPullsDynamicBodiesAndLeavesKinematicOnesAlone) {
  Rigidbody* falling = Ball({0, 0, 0});
  falling->SetUseGravity(true);
  Rigidbody* held = Ball({5, 0, 0}, BodyKind::Kinematic);
  held->SetUseGravity(true);
  for (int i = 0; i < 50; ++i) FixedStep();
  // Semi-implicit Euler: y = -g dt² n(n+1)/2.
  EXPECT_NEAR(falling->transform().position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
  // 50 steps of 0.02 s make one second, so the speed equals the acceleration. The body has then
  // fallen 5.003, a little more than the 4.905 of continuous motion.
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(held->transform().position(), Vector3(5, 0, 0));
}

struct ForceCase {
  const char* label;
  ForceMode mode;
  float expectedSpeed;  // after one step, mass 2, argument 10
};

class ForceModes : public DynamicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsNamedAndOnlyOnce) {
  Rigidbody* body = Ball({0, 0, 0});
  body->SetMass(2.0f);
  body->AddForce({10, 0, 0}, GetParam().mode);
  FixedStep();
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-5f);
  // Nothing pushes the body in this step, so a force that was not cleared after the first one
  // would show as extra speed.
  FixedStep();
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-5f);
}

// With mass 2 and a step of 0.02 s, force gives 10 * 0.02 / 2 = 0.1 and impulse 10 / 2 = 5.
// Acceleration leaves out the mass and gives 0.2; velocity change leaves out both mass and time.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 10 * kStep / 2},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 10 * kStep},
                                           ForceCase{"impulse", ForceMode::Impulse, 5},
                                           ForceCase{"velocity_change", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ExplosionCase {
  const char* label;
  Vector3 position;
  float radius;
  BodyKind kind;
  Vector3 expectedVelocity;  // mass 1, impulse 100 from the origin
};

class Explosions : public DynamicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosions, FallOffLinearlyFromTheNearestPoint) {
  const ExplosionCase& c = GetParam();
  Rigidbody* body = Ball(c.position, c.kind);
  body->AddExplosionForce(100.0f, {0, 0, 0}, c.radius, 0.0f, ForceMode::Impulse);
  FixedStep();
  EXPECT_EQ(body->velocity(), c.expectedVelocity);
  EXPECT_EQ(body->angularVelocity(), Vector3::zero()) << "pushed along the line through the centre of mass";
}

INSTANTIATE_TEST_SUITE_P(
    Falloff, Explosions,
    ::testing::Values(ExplosionCase{"quarter_of_the_radius_away", {3, 0, 0}, 10, BodyKind::Dynamic, {75, 0, 0}},
                      ExplosionCase{"beyond_the_radius", {11, 0, 0}, 10, BodyKind::Dynamic, {0, 0, 0}},
                      ExplosionCase{"zero_radius_has_no_falloff", {0, 20.5f, 0}, 0, BodyKind::Dynamic, {0, 100, 0}},
                      ExplosionCase{"kinematic_bodies_unmoved", {3, 0, 0}, 10, BodyKind::Kinematic, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DynamicsTest, AnExplosionOffTheCentreLineTurnsTheBodyAndAnInactiveOneIsUnmoved) {
  GameObject* plank = MakeObject("plank", {0, 0, 0}, BodyKind::Dynamic);
  AddBox(plank, {4, 0.2f, 0.2f});
  auto* body = plank->GetComponent<Rigidbody>();
  // The blast is below the plank at x = 1.5, so it pushes straight up away from the centre, which
  // both lifts the plank and turns it about z.
  body->AddExplosionForce(10.0f, {1.5f, -1, 0}, 5.0f, 0.0f, ForceMode::Impulse);
  FixedStep();
  EXPECT_GT(body->velocity().y, 0.0f);
  EXPECT_NE(body->angularVelocity().z, 0.0f);

  Rigidbody* sleeping = Ball({3, 3, 0});
  sleeping->gameObject().SetActive(false);
  // The ball is well within the radius, so the inactive state is what keeps it still. The push
  // must be dropped, not saved up until the object is active again.
  sleeping->AddExplosionForce(100.0f, {3, 0, 0}, 10.0f);
  sleeping->gameObject().SetActive(true);
  FixedStep();
  EXPECT_EQ(sleeping->velocity(), Vector3::zero());
}

TEST_F(DynamicsTest, SwitchingKinematicEitherWayStartsFromRest) {
  Rigidbody* body = Ball({0, 0, 0}, BodyKind::Kinematic);
  body->SetUseGravity(true);
  // This velocity must be gone once the body turns dynamic; after one step it has just the speed
  // that gravity adds, 9.81 * 0.02.
  body->SetVelocity({5, 0, 0});
  body->SetIsKinematic(false);
  FixedStep();
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(body->velocity().y, -9.81f * kStep, 1e-5f);
  body->SetIsKinematic(true);
  const Vector3 held = body->transform().position();
  runtime().RunFor(0.5f, kStep);
  // Turned kinematic in mid-fall, the body stops where it is and loses its velocity.
  EXPECT_EQ(body->transform().position(), held);
  EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(DynamicsTest, AKinematicBodyOnTheGroundMadeDynamicRestsThere) {
  AddBox(MakeObject("ground", {0, -0.5f, 0}), {20, 1, 20});
  Rigidbody* body = Ball({0, 0.5f, 0}, BodyKind::Kinematic);
  body->SetUseGravity(true);
  // Lets the ball touch the ground as a kinematic body for a while, so the switch happens with the
  // pair already in contact. A ball that missed the ground afterwards would fall through it.
  runtime().RunFor(0.2f, kStep);
  body->SetIsKinematic(false);
  runtime().RunFor(1.0f, kStep);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
}

TEST_F(DynamicsTest, SettingADynamicBodysTransformTeleportsIt) {
  Rigidbody* body = Ball({0, 0, 0});
  body->SetVelocity({1, 0, 0});
  FixedStep();
  body->transform().SetPosition({10, 0, 0});
  FixedStep();
  // The new position replaces the simulated one, but the velocity is kept, so the next step adds 1
  // * 0.02 and the ball stands at 10.02.
  EXPECT_NEAR(body->transform().position().x, 10.0f + kStep, 1e-5f);
}

TEST_F(DynamicsTest, ABodyRestsOnTheGroundAndFreezingStopsAnAxis) {
  AddBox(MakeObject("ground", {0, -0.5f, 0}), {20, 1, 20});
  Rigidbody* body = Ball({0, 2, 0});
  body->SetUseGravity(true);
  body->SetConstraints(Engine::RigidbodyConstraints::FreezePositionX);
  // Without the frozen axis this speed would carry the ball about 6 units in the 2 seconds.
  body->SetVelocity({3, 0, 0});
  runtime().RunFor(2.0f, kStep);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->transform().position().x, 0.0f, 1e-5f);
}

// A change of a resting body's own collider, with nothing else in the world changing.
struct RestingChange {
  const char* label;
  std::function<void(GameObject&)> change;
  // Where the ball's centre is a while after.
  float lowest;
  float highest;
};

class RestingChanges : public DynamicsTest, public ::testing::WithParamInterface<RestingChange> {};

TEST_P(RestingChanges, ReachTheSimulation) {
  AddBox(MakeObject("ground", {0, -0.5f, 0}), {20, 1, 20});
  Rigidbody* body = Ball({0, 0.5f, 0});
  body->SetUseGravity(true);
  // Gives the ball time to come to rest, when the simulation may stop updating it. The change that
  // follows must then be noticed by itself.
  runtime().RunFor(1.5f, kStep);
  GetParam().change(body->gameObject());
  runtime().RunFor(1.5f, kStep);
  EXPECT_GE(body->transform().position().y, GetParam().lowest);
  EXPECT_LE(body->transform().position().y, GetParam().highest);
}

// Doubling the scale or setting the radius to 1 lifts the centre from 0.5 to about 1. A trigger no
// longer holds the ball up, so it falls, and its lower bound is so far down that it sets no limit
// in practice.
INSTANTIATE_TEST_SUITE_P(
    Body, RestingChanges,
    ::testing::Values(
        RestingChange{"scaled_up", [](GameObject& go) { go.transform().SetLocalScale({2, 2, 2}); }, 0.95f, 1.05f},
        RestingChange{"made_a_trigger",
                      [](GameObject& go) { go.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true); }, -1e9f,
                      -1.0f},
        RestingChange{"grown", [](GameObject& go) { go.GetComponent<Engine::SphereCollider>()->SetRadius(1.0f); },
                      0.95f, 1.05f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DynamicsTest, AGroundMovedFromCodeCatchesBodiesWhereItIsNow) {
  GameObject* ground = MakeObject("ground", {0, -0.5f, 0});
  AddBox(ground, {20, 1, 20});
  // Runs the ground at its first place for a while, so that the move below has to reach a collider
  // the simulation already knows.
  runtime().RunFor(0.2f, kStep);
  ground->transform().SetPosition({100, -0.5f, 0});
  Rigidbody* caught = Ball({100, 2, 0});
  // The ground now spans x from 90 to 110, so nothing is left under this ball.
  Rigidbody* missed = Ball({0, 2, 0});
  caught->SetUseGravity(true);
  missed->SetUseGravity(true);
  runtime().RunFor(2.0f, kStep);
  EXPECT_NEAR(caught->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(missed->transform().position().y, -1.0f);
}

// A torso with four limbs, each linked by a joint at the torso's edge.
class RagdollTest : public DynamicsTest {
 protected:
  GameObject* torso = nullptr;
  std::vector<GameObject*> limbs;

  // Adds four limbs to the list without clearing it, so it is meant to run once in a test. The
  // limbs are children of the torso, yet each is a dynamic body that gravity moves.
  void Build(BodyKind torsoKind) {
    torso = MakeObject("torso", {0, 5, 0}, torsoKind);
    AddBox(torso, {1, 1.5f, 0.5f});
    const Vector3 offsets[] = {{-0.75f, 0.5f, 0}, {0.75f, 0.5f, 0}, {-0.3f, -1.25f, 0}, {0.3f, -1.25f, 0}};
    for (int i = 0; i < 4; ++i) {
      GameObject* limb = MakeObject("limb" + std::to_string(i), torso->transform().position() + offsets[i],
                                    BodyKind::Dynamic, &torso->transform());
      limb->GetComponent<Rigidbody>()->SetUseGravity(true);
      auto* capsule = limb->AddComponent<Engine::CapsuleCollider>();
      capsule->SetRadius(0.15f);
      capsule->SetHeight(1.0f);
      Engine::Joint* joint = nullptr;
      // The first two limbs, one on each side, get character joints; the lower two get a hinge and
      // a fixed joint, so one ragdoll covers all three kinds.
      if (i < 2) {
        joint = limb->AddComponent<Engine::CharacterJoint>();
      } else if (i == 2) {
        joint = limb->AddComponent<Engine::HingeJoint>();
      } else {
        joint = limb->AddComponent<Engine::FixedJoint>();
      }
      joint->SetConnectedBody(torso->GetComponent<Rigidbody>());
      // Half a unit above the limb's centre. For the lower limbs, placed at -1.25, this falls on
      // the torso's bottom edge at -0.75.
      joint->SetAnchor({0, 0.5f, 0});
      limbs.push_back(limb);
    }
  }
  float LimbDistance(int i) const {
    return Vector3::Distance(limbs[static_cast<std::size_t>(i)]->transform().position(), torso->transform().position());
  }
};

TEST_F(RagdollTest, AKinematicTorsoHoldsItsLimbsSteady) {
  Build(BodyKind::Kinematic);
  runtime().RunFor(3.0f, kStep);
  for (int i = 0; i < 4; ++i) {
    // The upper joints lie 1.25 from the torso's centre and the limb's centre 0.5 beyond them, so
    // a joint that holds allows at most 1.75, however the limb swings.
    EXPECT_LT(LimbDistance(i), 1.8f) << i;
    EXPECT_TRUE(std::isfinite(limbs[static_cast<std::size_t>(i)]->transform().position().y));
  }
  // The limbs hang from the torso, but their weight must not move a kinematic body.
  EXPECT_EQ(torso->transform().position(), Vector3(0, 5, 0));
}

TEST_F(RagdollTest, AFallingRagdollStaysTogetherAndADestroyedJointFreesItsLimb) {
  AddBox(MakeObject("ground", {0, -0.5f, 0}), {50, 1, 50});
  Build(BodyKind::Dynamic);
  torso->GetComponent<Rigidbody>()->SetUseGravity(true);
  runtime().RunFor(3.0f, kStep);
  EXPECT_LT(torso->transform().position().y, 2.0f);
  // The torso has come down from 5 and lies on the ground, whose top is at 0, without sinking
  // through it.
  EXPECT_GT(torso->transform().position().y, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_LT(LimbDistance(i), 1.8f) << i;

  // The joint is looked up by its base type, which finds the character joint. Destroy is deferred,
  // so the joint goes while the runtime runs below.
  Engine::Destroy(limbs[0]->GetComponent<Engine::Joint>());
  limbs[0]->GetComponent<Rigidbody>()->AddForce({-20, 0, 0}, ForceMode::VelocityChange);
  runtime().RunFor(1.0f, kStep);
  // Thrown at 20 units a second, the freed limb is soon far beyond the 1.75 that its joint would
  // have allowed.
  EXPECT_GT(LimbDistance(0), 5.0f);
  // The other joints must hold although one was removed from the same torso.
  for (int i = 1; i < 4; ++i) EXPECT_LT(LimbDistance(i), 1.8f) << i;
}

}  // namespace
