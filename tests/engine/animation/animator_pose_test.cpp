#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using Engine::AnimationClip;
using Engine::BoneKey;
using Engine::BoneTrack;
using Engine::Quaternion;
using Engine::Vector3;

// A rig of a root and an arm ("rig:Arm", resting turned 10 degrees about z), with clips that
// key the arm by its short name: "Down" turns it 90 degrees about z, "Up" -90 and lifts it.
class AnimatorPoseTest : public Testing::EngineTest {
 protected:
  AnimatorPoseTest() {
    const auto turn = [](float z) { return Quaternion::Euler(0, 0, z); };
    controller.AddState(AnimationClip("Rest", 1.0f, true));
    controller.AddState(AnimationClip("Down", 1.0f, true, {}, {BoneTrack{"Arm", {BoneKey{0.0f, turn(90), {}, Vector3::one()}}}}));
    controller.AddState(AnimationClip(
        "Up", 1.0f, false, {}, {BoneTrack{"Arm", {BoneKey{0.0f, turn(0), {}, Vector3::one()}, BoneKey{1.0f, turn(-90), {0, 1, 0}, Vector3::one()}}}}));
    object = Engine::GameObject::Create("Figure");
    arm = &Engine::GameObject::Create("rig:Arm", &object->transform())->transform();
    arm->SetLocalPosition({1, 0, 0});
    arm->SetLocalRotation(turn(10));
    animator = object->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(&controller);
  }

  // The arm's turn about z from its rest, in degrees.
  float ArmTurn() const { return Quaternion::Angle(Quaternion::Euler(0, 0, 10), arm->localRotation()) * Sign(); }
  float Sign() const { return (Quaternion::Inverse(Quaternion::Euler(0, 0, 10)) * arm->localRotation()).z >= 0 ? 1.0f : -1.0f; }

  Engine::AnimatorController controller{"Figure"};
  Engine::GameObject* object = nullptr;
  Engine::Transform* arm = nullptr;
  Engine::Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, KeyedBonesTakeTheClipsPoseOnTheirRestPose) {
  Step();
  EXPECT_NEAR(ArmTurn(), 0.0f, 0.01f) << "a clip without keys leaves the rest pose";
  animator->CrossFade("Down", 0.0f);
  Step();
  EXPECT_NEAR(ArmTurn(), 90.0f, 0.01f);
  EXPECT_NEAR(Vector3::Distance(arm->localPosition(), {1, 0, 0}), 0.0f, 1e-5f);
}

TEST_F(AnimatorPoseTest, KeysBlendBetweenTheirTimesAndHoldAfterTheLast) {
  animator->CrossFade("Up", 0.0f);
  runtime().RunFor(0.5f);
  EXPECT_NEAR(ArmTurn(), -45.0f, 2.0f);
  EXPECT_NEAR(arm->localPosition().y, 0.5f, 0.03f) << "the offset moves the bone from its rest place";
  runtime().RunFor(1.0f);
  EXPECT_NEAR(ArmTurn(), -90.0f, 0.01f);
  EXPECT_NEAR(arm->localPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorPoseTest, ACrossFadeBlendsFromThePoseItStartsFrom) {
  animator->CrossFade("Down", 0.0f);
  Step();
  animator->CrossFade("Rest", 0.5f);  // half of the one-second "Down": 0.5 s
  runtime().RunFor(0.25f);
  EXPECT_NEAR(ArmTurn(), 45.0f, 3.0f);
  runtime().RunFor(0.3f);
  EXPECT_NEAR(ArmTurn(), 0.0f, 0.01f);
}

TEST_F(AnimatorPoseTest, AStateAddedAfterAnAnimatorBoundKeysItsBonesForTheNextOne) {
  animator->CrossFade("Down", 0.0f);
  Step();  // the first figure binds the controller's bones
  const auto key = [](float z) { return BoneKey{0.0f, Quaternion::Euler(0, 0, z), {}, Vector3::one()}; };
  controller.AddState(AnimationClip("Wave", 1.0f, true, {}, {BoneTrack{"Hand", {key(45)}}}));
  auto* other = Engine::GameObject::Create("Other");
  Engine::Transform& hand = Engine::GameObject::Create("rig:Hand", &other->transform())->transform();
  auto* otherAnimator = other->AddComponent<Engine::Animator>();
  otherAnimator->SetRuntimeAnimatorController(&controller);
  otherAnimator->CrossFade("Wave", 0.0f);
  Step();
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), hand.localRotation()), 45.0f, 0.01f);
  EXPECT_NEAR(ArmTurn(), 90.0f, 0.01f) << "the first figure plays on";
}

TEST_F(AnimatorPoseTest, OfTwoTracksOfOneBoneTheLaterPosesIt) {
  const auto key = [](float z) { return BoneKey{0.0f, Quaternion::Euler(0, 0, z), {}, Vector3::one()}; };
  controller.AddState(AnimationClip("Twice", 1.0f, true, {}, {BoneTrack{"Arm", {key(90)}}, BoneTrack{"rig:Arm", {key(-30)}}}));
  animator->SetRuntimeAnimatorController(&controller);  // binds the bones of the new state too
  animator->CrossFade("Twice", 0.0f);
  Step();
  EXPECT_NEAR(ArmTurn(), -30.0f, 0.01f);
}

TEST_F(AnimatorPoseTest, ADisabledAnimatorLeavesTheBonesWhereTheyAre) {
  animator->CrossFade("Down", 0.0f);
  Step();
  animator->SetEnabled(false);
  arm->SetLocalRotation(Quaternion::Euler(0, 0, 33));  // a ragdoll moves it
  runtime().RunFor(0.2f);
  EXPECT_NEAR(Quaternion::Angle(arm->localRotation(), Quaternion::Euler(0, 0, 33)), 0.0f, 0.01f);
}

// A bone moved by other code between two advances is posed again, also when the clip's pose
// did not change (an unkeyed bone, a clip held after its end, a clip at speed 0): the
// animator sets only what changed, and must see the move.
struct HeldPose {
  const char* state;
  float speed;
  float expectedTurn;
};

class AnimatorHeldPoseTest : public AnimatorPoseTest, public ::testing::WithParamInterface<HeldPose> {};

TEST_P(AnimatorHeldPoseTest, ABoneMovedMeanwhileIsPosedAgain) {
  animator->CrossFade(GetParam().state, 0.0f);
  runtime().RunFor(1.5f);
  animator->SetSpeed(GetParam().speed);
  Step();
  const Quaternion held = arm->localRotation();
  const Vector3 heldPlace = arm->localPosition();
  Step();
  arm->SetLocalRotation(Quaternion::Euler(0, 0, 33));
  arm->SetLocalPosition({5, 5, 5});
  Step();
  EXPECT_NEAR(ArmTurn(), GetParam().expectedTurn, 0.01f);
  EXPECT_EQ(arm->localRotation().x, held.x);
  EXPECT_EQ(arm->localRotation().w, held.w);
  EXPECT_EQ(arm->localPosition(), heldPlace);
}

INSTANTIATE_TEST_SUITE_P(Poses, AnimatorHeldPoseTest,
                         ::testing::Values(HeldPose{"Rest", 1.0f, 0.0f}, HeldPose{"Up", 1.0f, -90.0f},
                                           HeldPose{"Down", 0.0f, 90.0f}));

}  // namespace
