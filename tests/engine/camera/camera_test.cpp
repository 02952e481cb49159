/*
 * Checks the camera's mapping between screen pixels and world points, its view volume, and the
 * lookup of the main camera. MakeCamera gives the tests a camera with fixed clip planes, and the
 * parameterized suites run one check over many views or boxes. In a screen point, x and y are
 * pixels from the lower left corner and z is the depth in front of the camera. The expected
 * numbers rest on the default 1080 by 1920 screen and the default orthographic size of 5.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/camera/camera_system.h"
#include "engine/camera/geometry_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace {

using Engine::Bounds;
using Engine::Camera;
using Engine::Vector3;

// The near and far planes are set to 0.3 and 100 here because the box cases are placed around
// those two depths. Changing either one invalidates their expected results.
Camera* MakeCamera(bool orthographic, Vector3 position = {0, 0, -10}, Vector3 euler = {}) {
  auto* object = Engine::GameObject::Create("Camera");
  object->transform().SetPosition(position);
  object->transform().SetEulerAngles(euler);
  auto* camera = object->AddComponent<Camera>();
  camera->SetOrthographic(orthographic);
  camera->SetNearClipPlane(0.3f);
  camera->SetFarClipPlane(100.0f);
  return camera;
}

class CameraTest : public Testing::EngineTest {};

TEST_F(CameraTest, PortraitScreenByDefault) {
  Camera* camera = MakeCamera(true);
  EXPECT_EQ(camera->pixelWidth(), 1080);
  EXPECT_EQ(camera->pixelHeight(), 1920);
  // A height of 0 is raised to 1, which keeps the width to height ratio finite.
  runtime().GetSystem<Engine::CameraSystem>().SetScreenSize(1920, 0);
  EXPECT_EQ(camera->pixelWidth(), 1920);
  EXPECT_EQ(camera->pixelHeight(), 1);
}

TEST_F(CameraTest, OrthographicScreenCornersMapToTheViewEdges) {
  Camera* camera = MakeCamera(true);
  // Size 5 on a 9:16 screen shows 2.8125 to each side and 5 up and down.
  EXPECT_EQ(camera->ScreenToWorldPoint({540, 960, 10}), Vector3(0, 0, 0));
  // Half the width is 5 * 1080 / 1920 = 2.8125. The camera stands at z = -10, so depth 10 lands on
  // z = 0 and, in the next line, depth 0.3 on -9.7.
  EXPECT_EQ(camera->ScreenToWorldPoint({0, 0, 10}), Vector3(-2.8125f, -5, 0));
  EXPECT_EQ(camera->ScreenToWorldPoint({1080, 1920, 0.3f}), Vector3(2.8125f, 5, -9.7f));
  EXPECT_EQ(camera->WorldToScreenPoint({2.8125f, 5, 0}), Vector3(1080, 1920, 10));
}

struct RoundTripCase {
  bool orthographic;
  Vector3 euler;
  Vector3 screen;
};

class ScreenRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ScreenRoundTripTest, ScreenToWorldAndBack) {
  const RoundTripCase& c = GetParam();
  // The camera is off the origin, and some cases turn it, so a mapping that ignored position or
  // rotation would fail.
  Camera* camera = MakeCamera(c.orthographic, {1, 2, -10}, c.euler);
  const Vector3 world = camera->ScreenToWorldPoint(c.screen);
  const Vector3 back = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
  EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
  // Depth is measured along the forward axis and not as straight distance to the point. The two
  // differ away from the middle of the screen, so a round trip alone would not tell them apart.
  EXPECT_NEAR(Vector3::Dot(world - camera->transform().position(), camera->transform().forward()), c.screen.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenRoundTripTest,
                         ::testing::Values(RoundTripCase{true, {}, {100, 200, 10}},
                                           RoundTripCase{true, {0, 30, 10}, {1080, 0, 0.3f}},
                                           RoundTripCase{false, {}, {540, 960, 5}},
                                           RoundTripCase{false, {}, {0, 1920, 50}},
                                           RoundTripCase{false, {20, -45, 0}, {800, 300, 12}}),
                         [](const auto& info) {
                           // The name is built from the projection and the screen point only. Test
                           // names must be unique within a suite, so two cases that differ just in
                           // their angles would clash.
                           const Vector3& p = info.param.screen;
                           return (info.param.orthographic ? "Orthographic" : "Perspective") +
                                  Testing::XyzName(p.x, p.y, p.z);
                         });

struct BoxCase {
  // Serves both as the test name, after conversion, and as the failure message, so each label has
  // to be distinct.
  const char* label;
  bool orthographic;
  Vector3 center;
  Vector3 size;
  bool visible;
};

class FrustumTest : public CameraTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FrustumTest, BoxAgainstTheViewVolume) {
  const BoxCase& c = GetParam();
  // The camera at the origin looks along +z; at depth 10 a perspective view spans about ±3.25 x
  // ±5.77, an orthographic one ±2.8125 x ±5.
  Camera* camera = MakeCamera(c.orthographic, {0, 0, 0});
  // The result is whether any part of the box may be in view, so a box that merely crosses a plane
  // counts as visible.
  const auto planes = Engine::GeometryUtility::CalculateFrustumPlanes(*camera);
  EXPECT_EQ(Engine::GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, c.size)), c.visible) << c.label;
}

// Sizes are full extents, so a box of size 1 reaches 0.5 to each side. At x = -3.5 it spans -4 to
// -3 and crosses the edge near -3.25; at x = -5 it ends at -4.5 and is outside. Around the far
// plane, center 100 starts at 99.5 and is seen, while 101 starts at 100.5 and is not. The box of
// size 500 has no corner inside the view, so a test of corners alone would wrongly reject it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumTest,
    ::testing::Values(BoxCase{"inside", false, {0, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"crossing the left side", false, {-3.5f, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"holding the whole view", false, {0, 0, 50}, {500, 500, 500}, true},
                      BoxCase{"outside left", false, {-5, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"outside right", false, {5, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"outside below", false, {0, -7, 10}, {1, 1, 1}, false},
                      BoxCase{"outside above", false, {0, 7, 10}, {1, 1, 1}, false},
                      BoxCase{"behind the near plane", false, {0, 0, 0.1f}, {0.2f, 0.2f, 0.2f}, false},
                      BoxCase{"behind the camera", false, {0, 0, -5}, {1, 1, 1}, false},
                      BoxCase{"beyond the far plane", false, {0, 0, 101}, {1, 1, 1}, false},
                      BoxCase{"crossing the far plane", false, {0, 0, 100}, {1, 1, 1}, true},
                      BoxCase{"orthographic inside", true, {2, 4, 10}, {1, 1, 1}, true},
                      BoxCase{"orthographic crossing the top", true, {0, 5.2f, 10}, {1, 1, 1}, true},
                      BoxCase{"orthographic outside right", true, {3.5f, 0, 10}, {1, 1, 1}, false},
                      BoxCase{"orthographic outside below", true, {0, -5.6f, 10}, {1, 1, 1}, false},
                      BoxCase{"orthographic behind near", true, {0, 0, -1}, {1, 1, 1}, false},
                      BoxCase{"orthographic beyond far", true, {0, 0, 101}, {1, 1, 1}, false}),
    [](const auto& info) { return Testing::CaseName(info.param.label); });

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  // With no camera at all the lookup gives null, and it does so again at the end, when the one
  // camera still active has no tag.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera(true);
  Camera* first = MakeCamera(true);
  Camera* second = MakeCamera(true);
  // The tags are set after the cameras exist, so the lookup has to honor a tag given later. Both
  // tagged cameras qualify, and the one made first wins.
  first->gameObject().SetTag("MainCamera");
  second->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  // The two ways of dropping out are both covered: the first camera's object was deactivated,
  // while here only the component is disabled.
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_NE(untagged, nullptr);
}

}  // namespace
