#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/character_joint.h"
#include "engine/physics/physics_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Rigidbody;
using Engine::Vector3;
using Testing::AddBox;
using Testing::MakeObject;

constexpr float kStep = 0.02f;
constexpr float kMaxTurn = 7.0f;

class TurnLimitTest : public Testing::EngineTest {
 protected:
  Rigidbody* Limb(Vector3 position, Vector3 size, Rigidbody* parent = nullptr) {
    Engine::GameObject* go = MakeObject("limb", position, Testing::BodyKind::Dynamic);
    AddBox(go, size);
    if (parent) go->AddComponent<Engine::CharacterJoint>()->SetConnectedBody(parent);
    return go->GetComponent<Rigidbody>();
  }
};

// A spin asked for beyond the limit is slowed to it about the same axis; a slower one is kept.
TEST_F(TurnLimitTest, ASpinFasterThanTheLimitTurnsAtTheLimit) {
  Rigidbody* fast = Limb({0, 0, 0}, {1, 1, 1});
  Rigidbody* slow = Limb({5, 0, 0}, {1, 1, 1});
  fast->SetAngularVelocity({0, 100, 0});
  fast->SetAngularDrag(0);
  slow->SetAngularVelocity({0, 0, 3});
  slow->SetAngularDrag(0);
  Step(kStep);
  EXPECT_NEAR(fast->angularVelocity().y, kMaxTurn, 1e-3f);
  EXPECT_NEAR(fast->angularVelocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(slow->angularVelocity().z, 3.0f, 1e-3f);
}

// A blow at the tip of a slender limb and the joints that whip its neighbours round never turn
// any of them faster than the limit, while the blow still throws them.
TEST_F(TurnLimitTest, AStruckChainOfLimbsTurnsNoFasterThanTheLimit) {
  Rigidbody* upper = Limb({0, 0, 0}, {0.2f, 0.08f, 0.08f});
  Rigidbody* lower = Limb({0.2f, 0, 0}, {0.2f, 0.07f, 0.07f}, upper);
  Rigidbody* hand = Limb({0.4f, 0, 0}, {0.1f, 0.06f, 0.06f}, lower);
  for (Rigidbody* limb : {upper, lower, hand}) limb->AddExplosionForce(15, {0.45f, 0.3f, 0.1f}, 1, 0, Engine::ForceMode::Impulse);
  float fastest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    Step(kStep);
    for (const Rigidbody* limb : {upper, lower, hand}) fastest = std::max(fastest, limb->angularVelocity().magnitude());
  }
  EXPECT_LE(fastest, kMaxTurn + 1e-3f);
  EXPECT_GT(fastest, kMaxTurn * 0.5f);
  EXPECT_GT(hand->velocity().magnitude(), 1.0f);
}

}  // namespace
