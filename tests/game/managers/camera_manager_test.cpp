/*
 * Checks the camera manager against a small hand-built scene: shakes, collider visibility, camera
 * switches, the follow target and size changes. The fixtures hold a CameraRig, which wires the
 * manager to real engine cameras, so a test calls the manager and reads the result off the
 * cameras, the brain and the noise gains. Effects due at once are read with no frame run in
 * between, timed ones after RunFor. RunFor counts real time, so the time scale decides how much
 * game time passes.
 */
#include "game/managers/camera_manager.h"

#include <optional>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "game/managers/camera_rig.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace {

using Engine::Vector3;

class CameraManagerTest : public Testing::EngineTest {
 protected:
  Testing::CameraRig rig;
};

// The two frame counts bracket the end of a 0.2 s shake with some slack: at normal time it must
// end between frames 11 and 13.
struct ShakeCase {
  float timeScale;
  int framesHolding;  // frames of 1/60 s after which the shake still holds
  int framesStopped;  // frames after which it has stopped
};

class CameraShakeTest : public CameraManagerTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(CameraShakeTest, HoldsForItsGameTimeThenStopsAtOnce) {
  const ShakeCase& c = GetParam();
  Engine::Time::SetTimeScale(c.timeScale);
  rig.manager->Shake(1.0f, 0.2f);
  EXPECT_FLOAT_EQ(rig.MainGain(), 1.0f);
  EXPECT_FLOAT_EQ(rig.SlowGain(), 1.0f);
  runtime().RunFor(c.framesHolding / 60.0f);
  EXPECT_FLOAT_EQ(rig.MainGain(), 1.0f);
  EXPECT_FLOAT_EQ(rig.SlowGain(), 1.0f);
  // Runs just the frames still missing: 125 - 115 = 10 more at a tenth, which makes about 0.208 s
  // of game time in all.
  runtime().RunFor((c.framesStopped - c.framesHolding) / 60.0f);
  EXPECT_FLOAT_EQ(rig.MainGain(), 0.0f);
  EXPECT_FLOAT_EQ(rig.SlowGain(), 0.0f);
}

// 0.2 s of game time: 12 frames at normal time, 120 (2 real seconds) at a tenth.
INSTANTIATE_TEST_SUITE_P(Scales, CameraShakeTest, ::testing::Values(ShakeCase{1.0f, 11, 13}, ShakeCase{0.1f, 115, 125}),
                         [](const auto& info) {
                           return Testing::CaseName("time scale " + Testing::NumberText(info.param.timeScale));
                         });

TEST_F(CameraManagerTest, ANewShakeReplacesTheRunningOne) {
  rig.manager->Shake(1.0f, 0.2f);
  runtime().RunFor(0.1f);
  rig.manager->Shake(0.5f, 0.2f);
  runtime().RunFor(0.15f);
  // The first shake's 0.2 s are over after 0.25 s, but the second is 0.15 s old. A gain of zero
  // here would mean that the end of the first shake still cut in.
  EXPECT_FLOAT_EQ(rig.MainGain(), 0.5f);
  runtime().RunFor(0.1f);
  EXPECT_FLOAT_EQ(rig.MainGain(), 0.0f);
}

struct VisibilityCase {
  const char* name;
  std::optional<Vector3> position;  // none: no collider
  bool switchedOff;
  bool visible;
};

class CameraVisibilityTest : public CameraManagerTest, public ::testing::WithParamInterface<VisibilityCase> {};

// The view is 5 units up and down and 5 × 1080 / 1920 = 2.8125 units left and right of the
// origin; the boxes are 1 unit wide.
TEST_P(CameraVisibilityTest, AColliderCountsWhenItsBoxIsInOrCrossesTheView) {
  const VisibilityCase& c = GetParam();
  Step();
  // Stays null in the Missing case, which must give false and not a crash.
  Engine::Collider* collider = nullptr;
  if (c.position) {
    Engine::GameObject* object = Engine::GameObject::Create("Box");
    object->transform().SetPosition(*c.position);
    collider = object->AddComponent<Engine::BoxCollider>();
    // Being switched off must make no difference: the table expects the place of the box to
    // decide.
    if (c.switchedOff) collider->SetEnabled(false);
  }
  EXPECT_EQ(rig.manager->CheckObjectIsVisible(collider), c.visible);
}

// With a half width of 0.5, the box at x = 3.2 begins at 2.7, inside the edge at 2.8125, while the
// one at 4 begins at 3.5, outside. Likewise 5.3 reaches down to 4.8, under the top at 5, and -6
// reaches up to -5.5, short of the bottom at -5.
INSTANTIATE_TEST_SUITE_P(Colliders, CameraVisibilityTest,
                         ::testing::Values(VisibilityCase{"Inside", Vector3(0, 0, 0), false, true},
                                           VisibilityCase{"PartlyOnTheRightEdge", Vector3(3.2f, 0, 0), false, true},
                                           VisibilityCase{"PartlyOverTheTop", Vector3(0, 5.3f, 0), false, true},
                                           VisibilityCase{"OutsideRight", Vector3(4, 0, 0), false, false},
                                           VisibilityCase{"OutsideBelow", Vector3(0, -6, 0), false, false},
                                           VisibilityCase{"Missing", std::nullopt, false, false},
                                           VisibilityCase{"SwitchedOffInside", Vector3(0, 0, 0), true, true},
                                           VisibilityCase{"SwitchedOffOutside", Vector3(9, 0, 0), true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwitchCase {
  const char* name;
  void (*enable)(Managers::CameraManager&);
  // Both the blend length the brain must be given and the time the test waits for the blend to
  // end; 0 stands for a cut.
  float blend;
  bool main, slow, shop;
};

class CameraSwitchTest : public CameraManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CameraSwitchTest, LeavesOneCameraOnWithItsBlend) {
  const SwitchCase& c = GetParam();
  Step();
  c.enable(*rig.manager);
  EXPECT_FLOAT_EQ(rig.brain->defaultBlendDuration(), c.blend);
  EXPECT_EQ(rig.main->gameObject().activeSelf(), c.main);
  EXPECT_EQ(rig.slow->gameObject().activeSelf(), c.slow);
  EXPECT_EQ(rig.shop->gameObject().activeSelf(), c.shop);
  Step();
  EXPECT_EQ(rig.brain->isBlending(), c.blend > 0.0f);
  runtime().RunFor(c.blend);
  EXPECT_FALSE(rig.brain->isBlending());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, CameraSwitchTest,
    ::testing::Values(SwitchCase{"Slow", [](Managers::CameraManager& m) { m.EnableSlowCamera(); }, 0.2f, false, true, false},
                      SwitchCase{"Shop", [](Managers::CameraManager& m) { m.EnableShopCamera(0.6f); }, 0.6f, false, false, true},
                      SwitchCase{"MainAfterSlow",
                                 [](Managers::CameraManager& m) {
                                   m.EnableSlowCamera();
                                   // The slow camera leaves a blend of 0.2 behind, so the expected
                                   // 0 shows that going back to the main camera sets its own.
                                   m.EnableMainCamera();
                                 },
                                 0.0f, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
  float timeScale;
  int framesOff;  // frames after which the main camera is still off
};

class CameraTargetTest : public CameraManagerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(CameraTargetTest, AllCamerasFollowAndTheMainOneIsOffForAHundredthOfAGameSecond) {
  const TargetCase& c = GetParam();
  Step();
  Engine::Time::SetTimeScale(c.timeScale);
  Engine::Transform& hero = Engine::GameObject::Create("Hero")->transform();
  // Forget lets the task go on without being awaited. Its first part runs within the call: the
  // follow targets and the switch-off are checked before a frame has run.
  rig.manager->SetTarget(&hero).Forget();
  for (const Engine::VirtualCamera* camera : {rig.main, rig.slow, rig.shop}) EXPECT_EQ(camera->follow().get(), &hero);
  EXPECT_FALSE(rig.main->gameObject().activeSelf());
  // Five frames at a tenth make 5 / 60 × 0.1 = 0.0083 s of game time, short of 0.01, and the Step
  // below brings the sixth. At normal time that Step alone is enough.
  runtime().RunFor(c.framesOff / 60.0f);
  EXPECT_FALSE(rig.main->gameObject().activeSelf());
  Step();
  EXPECT_TRUE(rig.main->gameObject().activeSelf());
  EXPECT_FALSE(rig.slow->gameObject().activeSelf()) << "the others keep their state";
  EXPECT_FALSE(rig.shop->gameObject().activeSelf());
}

// 0.01 s of game time: the next frame at normal time, 6 frames (0.1 s) at a tenth.
INSTANTIATE_TEST_SUITE_P(Scales, CameraTargetTest, ::testing::Values(TargetCase{1.0f, 0}, TargetCase{0.1f, 5}),
                         [](const auto& info) {
                           return Testing::CaseName("time scale " + Testing::NumberText(info.param.timeScale));
                         });

TEST_F(CameraManagerTest, SizeChangeGrowsTheMainAndSlowCamerasOnly) {
  for (Engine::VirtualCamera* camera : {rig.main, rig.slow, rig.shop}) camera->SetOrthographicSize(7.0f);
  rig.manager->SetSizeChange(-1.25f);
  EXPECT_FLOAT_EQ(rig.main->orthographicSize(), 5.75f);
  EXPECT_FLOAT_EQ(rig.slow->orthographicSize(), 5.75f);
  EXPECT_FLOAT_EQ(rig.shop->orthographicSize(), 7.0f);
  // Changes add up on the current size: 7 - 1.25 = 5.75, then 5.75 + 0.5 = 6.25, not 7.5.
  rig.manager->SetSizeChange(0.5f);
  EXPECT_FLOAT_EQ(rig.main->orthographicSize(), 6.25f);
}

TEST_F(CameraManagerTest, WithoutACameraNothingIsVisible) {
  Engine::GameObject* object = Engine::GameObject::Create("Box");
  auto* collider = object->AddComponent<Engine::BoxCollider>();
  rig.manager->cameraBrain = nullptr;
  EXPECT_FALSE(rig.manager->CheckObjectIsVisible(collider));
}

}  // namespace
