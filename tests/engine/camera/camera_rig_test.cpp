/*
 * Checks how a brain on the main camera picks one virtual camera and moves the real camera to its
 * view. Virtual cameras follow the hero with an offset, an orthographic size and optional damping;
 * on each Step the brain takes the most recently activated one that is still active and cuts or
 * blends to it. The tests change the hero or the virtual cameras, step the runtime, and read the
 * result from the real camera. Noise is checked both through the rig and by advancing noise
 * components directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using Engine::CameraBrain;
using Engine::GameObject;
using Engine::Vector3;
using Engine::VirtualCamera;

class CameraRigTest : public Testing::EngineTest {
 protected:
  CameraRigTest() {
    auto* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    brain = object->AddComponent<CameraBrain>();
    hero = GameObject::Create("Hero");
  }

  // The order of these calls matters, because each new virtual camera counts as the latest
  // activated. With the default damping of zero the view sits exactly on its target after one
  // Step, which the exact position checks rely on.
  VirtualCamera* MakeVirtualCamera(const char* name, float size, Vector3 damping = {}) {
    auto* vcam = GameObject::Create(name)->AddComponent<VirtualCamera>();
    vcam->SetFollow(&hero->transform());
    vcam->SetOrthographicSize(size);
    vcam->SetDamping(damping);
    return vcam;
  }

  Vector3 CameraPosition() const { return camera->transform().position(); }

  Engine::Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  GameObject* hero = nullptr;
};

TEST_F(CameraRigTest, FollowsTheMostRecentlyActivatedCamera) {
  VirtualCamera* main = MakeVirtualCamera("Main", 8);
  VirtualCamera* slow = MakeVirtualCamera("Slow", 4);
  slow->SetFollowOffset({0, 1, -10});
  // Nothing was live before this frame, so the first camera is taken over without a blend and the
  // position is exact at once.
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), slow) << "made last, so activated last";
  EXPECT_EQ(CameraPosition(), Vector3(0, 1, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f);

  brain->SetDefaultBlendDuration(0.0f);
  // Switching off and on again renews the activation, which puts this camera ahead of the one made
  // after it.
  main->gameObject().SetActive(false);
  main->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), main);
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, -10)) << "a blend of 0 cuts";
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);

  main->SetEnabled(false);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), slow) << "the last activated of those still active";
  slow->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(CameraPosition(), Vector3(0, 1, -10)) << "with none live the camera stays";
}

TEST_F(CameraRigTest, BlendsPositionAndSizeOverTheDefaultDurationInScaledTime) {
  VirtualCamera* main = MakeVirtualCamera("Main", 8);
  Step();
  brain->SetDefaultBlendDuration(0.2f);
  // With a linear curve, half the time gives half the change, so the midpoint values below can be
  // worked out directly.
  brain->SetBlendCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
  VirtualCamera* close = MakeVirtualCamera("Close", 4);
  close->SetFollowOffset({2, 0, -10});
  Engine::Time::SetTimeScale(0.1f);
  Step();  // the close-up goes live; the blend starts from the main view
  EXPECT_EQ(brain->activeVirtualCamera(), close);
  EXPECT_TRUE(brain->isBlending());
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, -10));
  runtime().RunFor(1.0f);  // 0.1 s of game time: halfway
  // Halfway between offsets 0 and 2 is 1, and halfway between sizes 8 and 4 is 6.
  EXPECT_NEAR(CameraPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize(), 6.0f, 1e-3f);
  // Another 1.05 s at scale 0.1 adds 0.105 s, which takes the blend past its 0.2 s.
  runtime().RunFor(1.05f);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_EQ(CameraPosition(), Vector3(2, 0, -10));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f);
  EXPECT_NE(main, nullptr);
}

TEST_F(CameraRigTest, DampingCatchesUpAndActivationJumps) {
  VirtualCamera* main = MakeVirtualCamera("Main", 5, {1, 1, 1});
  // Lets the camera settle on the hero at the origin first, so that the move below is followed
  // with damping.
  Step();
  hero->transform().SetPosition({10, 0, 0});
  Step();
  const float afterOneFrame = CameraPosition().x;
  EXPECT_GT(afterOneFrame, 0.0f);
  EXPECT_LT(afterOneFrame, 1.0f);
  // The hero is 10 units away, so after the damping time of 1 s about 1% of that, 0.1, is left.
  // The tolerance absorbs the extra frame already run.
  runtime().RunFor(1.0f);
  EXPECT_NEAR(CameraPosition().x, 9.9f, 0.05f) << "99% of the way after the damping time";

  // Reactivating makes the camera jump to its target.
  hero->transform().SetPosition({-20, 0, 0});
  // Without the jump, one damped frame would leave the camera near its old place around x = 10.
  main->gameObject().SetActive(false);
  main->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(CameraPosition(), Vector3(-20, 0, -10));
}

TEST_F(CameraRigTest, NoiseShakesDeterministicallyAndZeroGainIsStill) {
  VirtualCamera* main = MakeVirtualCamera("Main", 5);
  auto* noise = main->gameObject().AddComponent<Engine::CameraNoise>();
  noise->SetAmplitudeGain(0.0f);
  Step();
  const Vector3 still = CameraPosition();
  for (int i = 0; i < 30; ++i) {
    Step();
    // Compared exactly with the first frame: a gain of 0 must add no offset at all on any frame.
    ASSERT_EQ(CameraPosition(), still);
  }

  noise->SetAmplitudeGain(1.0f);
  noise->SetFrequencyGain(5.0f);
  std::vector<Vector3> shaken;
  for (int i = 0; i < 30; ++i) {
    Step();
    shaken.push_back(CameraPosition());
  }
  EXPECT_NE(shaken.front(), shaken.back());
  // At an amplitude gain of 1 the offset stays within 0.5 on x and y. Depth is not shaken.
  for (const Vector3& p : shaken) {
    EXPECT_LE(std::fabs(p.x - still.x), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(p.y - still.y), 0.5f + 1e-5f);
    EXPECT_FLOAT_EQ(p.z, still.z);
  }

  // The same seed from the same start gives the same shake.
  auto* twin = GameObject::Create("Twin")->AddComponent<Engine::CameraNoise>();
  auto* other = GameObject::Create("Other")->AddComponent<Engine::CameraNoise>();
  other->SetSeed(7);
  auto* original = GameObject::Create("Original")->AddComponent<Engine::CameraNoise>();
  bool seedsDiffer = false;
  for (int i = 0; i < 10; ++i) {
    const Vector3 expected = original->Advance(0.1f);
    // The twin has to advance on every pass with the same time step, since the offset depends on
    // the time added up so far.
    EXPECT_EQ(twin->Advance(0.1f), expected);
    // Two seeds may agree on a single sample, so one difference in ten is enough. Once it is
    // found, the short circuit stops advancing the third component, which is no longer needed.
    seedsDiffer = seedsDiffer || !(other->Advance(0.1f) == expected);
  }
  EXPECT_TRUE(seedsDiffer);
}

}  // namespace
