/*
 * Covers the shared game helpers: screen ratio detection, random animation names, body part names,
 * raycasts and delayed actions. The tests set engine state such as resolution, random seed, layers
 * and time scale through the fixture's runtime, call the static Util functions and read back the
 * result. Delayed actions advance only as the tests run the clock.
 */
#include "game/core/util.h"

#include <map>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/tasks/cancellation_token_source.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace {

using Engine::Vector3;
using Korvo::ScreenAspectRatio;
using Utils::Util;

class UtilTest : public Testing::EngineTest {};

struct ScreenCase {
  int width, height;
  ScreenAspectRatio expected;
};

class ScreenAspectRatioTest : public UtilTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenAspectRatioTest, MatchesHeightOverWidthWithinAHundredth) {
  const ScreenCase& c = GetParam();
  Engine::Screen::SetResolution(c.width, c.height);
  EXPECT_EQ(Util::GetScreenAspectRatio(), c.expected) << c.width << " x " << c.height;
  EXPECT_TRUE(log().Contains("width=" + std::to_string(c.width) + ", height=" + std::to_string(c.height)));
}

// Widths of 1000 make the ratio read off the height: 1786 is 1.786 (0.0082 from 16/9),
// 1789 is 1.789 (0.0112 away).
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenAspectRatioTest,
    ::testing::Values(ScreenCase{1080, 1920, ScreenAspectRatio::AR16By9}, ScreenCase{1080, 2160, ScreenAspectRatio::AR18By9},
                      ScreenCase{1080, 2340, ScreenAspectRatio::AR19Point5By9},
                      ScreenCase{900, 1930, ScreenAspectRatio::AR19Point3By9},
                      ScreenCase{1080, 2520, ScreenAspectRatio::AR21By9}, ScreenCase{1200, 1920, ScreenAspectRatio::AR16By10},
                      ScreenCase{1536, 2048, ScreenAspectRatio::AR4By3}, ScreenCase{1280, 1920, ScreenAspectRatio::AR3By2},
                      ScreenCase{1000, 1786, ScreenAspectRatio::AR16By9}, ScreenCase{1000, 1769, ScreenAspectRatio::AR16By9},
                      ScreenCase{1000, 1789, ScreenAspectRatio::None}, ScreenCase{1000, 1766, ScreenAspectRatio::None},
                      ScreenCase{1000, 1509, ScreenAspectRatio::AR3By2}, ScreenCase{1000, 1512, ScreenAspectRatio::None},
                      ScreenCase{1080, 2400, ScreenAspectRatio::None}, ScreenCase{1920, 1080, ScreenAspectRatio::None},
                      ScreenCase{1080, 1080, ScreenAspectRatio::None}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

TEST_F(UtilTest, RandomAnimationStatesIncludeBothEnds) {
  // The fixed seed makes the counts below repeatable.
  Engine::Random::InitState(7);
  std::map<std::string, int> seen;
  for (int i = 0; i < 400; ++i) ++seen[Util::GetRandomAnimationState("Idle", 1, 4)];
  EXPECT_EQ(seen.size(), 4u);
  // An even draw gives about 100 of each in 400, so more than 60 leaves room for chance but
  // catches an end value that is left out or rarely drawn.
  for (const char* name : {"Idle 1", "Idle 2", "Idle 3", "Idle 4"}) EXPECT_GT(seen[name], 60) << name;
  // With equal bounds there is only one possible name, so the range may be a single number.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Util::GetRandomAnimationState("Laugh", 3, 3), "Laugh 3");
}

TEST_F(UtilTest, RandomAnimationStatesAreIndependentDraws) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) seen.insert(Util::GetRandomAnimationState("Fly", 1, 4));
  EXPECT_GT(seen.size(), 1u) << "each call draws anew, never from a fixed seed";
}

TEST_F(UtilTest, GurnikBodyPartsAreANewListInOrder) {
  std::vector<std::string> parts = Util::GetGurnikBodyPartNames();
  EXPECT_EQ(parts, (std::vector<std::string>{"morvath_3D_rig:Shoulder_L", "morvath_3D_rig:Shoulder_R",
                                             "morvath_3D_rig:Head_M"}));
  // Clearing the returned list must not affect the next call, so callers are free to change what
  // they get.
  parts.clear();
  EXPECT_EQ(Util::GetGurnikBodyPartNames().size(), 3u);
}

class RaycastHitTest : public UtilTest {
 protected:
  // Both boxes stand on the y axis, with the one on layer 0 nearer to the origin than the Wall
  // box. A ray upwards meets Near first unless a layer filter skips it. The layer needs its name
  // before a test can ask for it by name.
  RaycastHitTest() {
    Engine::PhysicsSettings settings;
    settings.SetLayerName(8, "Wall");
    runtime().GetSystem<Engine::PhysicsWorld>().SetSettings(settings);
    wall = MakeBox("Wall", Vector3(0, 5, 0), 8);
    near = MakeBox("Near", Vector3(0, 2, 0), 0);
  }
  static Engine::GameObject* MakeBox(const char* name, Vector3 position, int layer) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    object->AddComponent<Engine::BoxCollider>();
    return object;
  }
  Engine::GameObject* wall = nullptr;
  Engine::GameObject* near = nullptr;
};

TEST_F(RaycastHitTest, TheLayerFormSeesOnlyItsLayer) {
  const auto hit = Util::GetRaycastHit(Vector3(0, 0, 0), Vector3(0, 10, 0), "Wall");
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), wall);
  // The box centre is at 5 and its near face at 4.5. The direction passed in is 10 long, so an
  // unscaled ray would report a different distance.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f) << "the direction is normalised";
}

TEST_F(RaycastHitTest, TheDefaultFormSeesTheNearestOnAnyLayer) {
  const auto hit = Util::GetRaycastHit(Vector3(0, 0, 0), Vector3(0, 1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), near);
}

TEST_F(RaycastHitTest, MissesGiveNothing) {
  EXPECT_FALSE(Util::GetRaycastHit(Vector3(0, 0, 0), Vector3(1, 0, 0), "Wall"));
  // An unknown layer name gives no hit, even though this ray would meet both boxes; it does not
  // fall back to all layers.
  EXPECT_FALSE(Util::GetRaycastHit(Vector3(0, 0, 0), Vector3(0, 1, 0), "NoSuchLayer"));
  EXPECT_FALSE(Util::GetRaycastHit(Vector3(0, 0, 0), Vector3(0, 0.000001f, 0))) << "a near-zero direction is zero";
}

TEST_F(UtilTest, ActionDelayRunsAfterItsGameTimeEvenWhenForgotten) {
  int runs = 0;
  Engine::Time::SetTimeScale(0.1f);
  Util::ActionDelay([&] { ++runs; }, 2.0f).Forget();
  // Two game seconds at a scale of 0.1 take 20 real ones, so 19.9 stops just short and the further
  // 0.2 passes the mark.
  runtime().RunFor(19.9f);
  EXPECT_EQ(runs, 0) << "2 s of game time last 20 s at a tenth";
  runtime().RunFor(0.2f);
  EXPECT_EQ(runs, 1);
  // An empty action is accepted; the delay simply ends without calling anything.
  Util::ActionDelay(nullptr, 0.0f).Forget();
  Step();
}

TEST_F(UtilTest, ActionDelayWithACancelledTokenEndsWithoutActing) {
  int runs = 0;
  Engine::CancellationTokenSource source;
  Engine::Task<> task = Util::ActionDelay([&] { ++runs; }, 0.5f, source.Token());
  runtime().RunFor(0.2f);
  // Cancelling at 0.2 s, before the 0.5 s delay is over, ends the task as cancelled, and running
  // well past the due time shows the action is not called late.
  source.Cancel();
  runtime().RunFor(1.0f);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(runs, 0);

  Engine::CancellationTokenSource kept;
  // The same call with a token that is left alone completes normally, so passing a token does not
  // by itself stop the action.
  Engine::Task<> done = Util::ActionDelay([&] { ++runs; }, 0.5f, kept.Token());
  runtime().RunFor(0.6f);
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_FALSE(done.IsCanceled());
  EXPECT_EQ(runs, 1);
}

}  // namespace
