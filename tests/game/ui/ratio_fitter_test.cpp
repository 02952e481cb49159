/*
 * Tests how AspectRatio adapts the cameras to the shape of the screen. Each case sets a screen
 * size, notes the camera sizes, adds the component and compares after a few frames. The main and
 * slow cameras must change by the same amount and the shop camera not at all.
 */
#include "game/ui/ratio_fitter.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/platform_system.h"
#include "game/managers/camera_rig.h"
#include "support/engine_fixture.h"

namespace {

struct ScreenCase {
  int width;
  int height;
  float change;  // 0: left alone
};

class AspectRatioTest : public Testing::EngineTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AspectRatioTest, ZoomsBothGameCamerasOnceByTheScreensShape) {
  const ScreenCase& c = GetParam();
  Engine::PlatformSystem& platform = runtime().GetSystem<Engine::PlatformSystem>();
  // The size and the cameras must be in place before the component is added below.
  platform.screenWidth = c.width;
  platform.screenHeight = c.height;
  Testing::CameraRig rig;
  const float main = rig.main->orthographicSize();
  const float slow = rig.slow->orthographicSize();
  const float shop = rig.shop->orthographicSize();
  Engine::GameObject::Create("Canvas")->AddComponent<Ui::AspectRatio>();
  // Several frames pass here, so a change applied on every frame would overshoot the expected one.
  runtime().RunFor(0.1f);
  EXPECT_FLOAT_EQ(rig.main->orthographicSize(), main + c.change) << c.width << " x " << c.height;
  EXPECT_FLOAT_EQ(rig.slow->orthographicSize(), slow + c.change);
  EXPECT_FLOAT_EQ(rig.shop->orthographicSize(), shop);
}

// A negative change makes the orthographic size smaller and so zooms in. 1080 x 1920 has a ratio
// of 0.5625 and changes by -1, while 1080 x 2340, at about 0.46, is left alone, and so is the
// square screen.
INSTANTIATE_TEST_SUITE_P(Screens, AspectRatioTest,
                         ::testing::Values(ScreenCase{1080, 1920, -1.0f}, ScreenCase{1080, 2160, -0.5f},
                                           ScreenCase{1200, 1920, -1.25f}, ScreenCase{1536, 2048, -1.5f},
                                           ScreenCase{1280, 1920, -1.5f}, ScreenCase{1080, 2340, 0.0f},
                                           ScreenCase{900, 1930, 0.0f}, ScreenCase{1080, 2520, 0.0f},
                                           ScreenCase{1000, 1000, 0.0f}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

using AspectRatioAloneTest = Testing::EngineTest;

TEST_F(AspectRatioAloneTest, WithoutACameraManagerItOnlyLogsTheScreenSize) {
  Engine::GameObject::Create("Canvas")->AddComponent<Ui::AspectRatio>();
  EXPECT_TRUE(log().Contains("width=1080, height=1920"));
  // Exactly one entry means that the missing cameras cause no warning or error.
  EXPECT_EQ(log().entries().size(), 1u);
}

}  // namespace
