/*
 * Checks the placeholder ads drawn over the frame and the touches they take. The fixture starts
 * the ad service and owns an offscreen frame with a drawer on it. Tests request ads, let the
 * runtime run so that loading and timers proceed, then draw and compare single pixels with a
 * background read before the ad appeared. Time passes only through the runtime, and the picture
 * changes only when the drawer draws.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_types.h"
#include "engine/services/service_system.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "support/engine_fixture.h"

namespace {

using Engine::AdFormat;
using Pixel = std::array<Uint8, 4>;

// The stand-in ads over a 540 x 960 frame (160 dpi: one pixel a point).
class AdOverlayTest : public Testing::EngineTest {
 protected:
  AdOverlayTest() {
    Engine::FrameDrawer::UseScreenSize(540, 960);
    Engine::Screen::SetDpi(160.0f);
    ads().SetSdkKey("key");
    ads().Initialize([](const Engine::SdkConfiguration&) {});
    // Initialisation completes in later frames, so the constructor runs them until it is done, for
    // at most 5 seconds.
    runtime().RunUntil([&] { return ads().isInitialized(); }, 5.0f);
  }

  static Engine::AdMediation& ads() { return Engine::Runtime::Current().GetSystem<Engine::ServiceSystem>().ads(); }
  // Draws a new frame before reading, while a direct frame_.PixelAt looks at the frame drawn last.
  Pixel DrawAndRead(int x, int y) {
    drawer_.Draw();
    return frame_.PixelAt(x, y);
  }

  // Must stay above drawer_: members are constructed in this order, and the drawer takes the
  // frame's renderer.
  Engine::OffscreenFrame frame_{540, 960};
  Engine::FrameDrawer drawer_{*frame_.renderer()};
};

TEST_F(AdOverlayTest, BannerAndMediumRectangleArePlaceholderBoxesAtTheBottom) {
  const Pixel background = DrawAndRead(270, 955);
  ads().CreateBanner(AdFormat::Banner, "banner");
  ads().CreateBanner(AdFormat::Mrec, "mrec");
  for (const char* unit : {"banner", "mrec"}) ads().ShowBanner(unit);
  // Gives both ads time to load and appear.
  runtime().RunFor(2.0f);
  EXPECT_NE(DrawAndRead(5, 955), background) << "the banner spans the bottom";
  // The banner takes the lowest 50 pixels and 125 more is halfway up the rectangle above it, so
  // the row is 960 - 50 - 125 = 785. A width of 300 centred in 540 spans x 120..420, which leaves
  // out x 5.
  EXPECT_NE(frame_.PixelAt(270, 960 - 50 - 125), background) << "the medium rectangle sits above it";
  EXPECT_EQ(frame_.PixelAt(5, 960 - 50 - 125), background) << "300 points wide, centred";
}

// The boxes sit over the bottom of the screens: what is drawn under them stays visible, so each
// pixel of the banner lies between the screen's colour and the box's own.
TEST_F(AdOverlayTest, TheBannerBoxesLetTheScreenShowThrough) {
  const Pixel background = DrawAndRead(5, 955);
  ads().CreateBanner(AdFormat::Banner, "banner");
  ads().ShowBanner("banner");
  runtime().RunFor(2.0f);
  const Pixel banner = DrawAndRead(5, 955);
  const Pixel box{217, 217, 204, 255};
  for (int i = 0; i < 3; ++i) {
    // The comparisons are strict, so neither an opaque box nor an invisible one passes. They need
    // a background that differs from the box in each channel.
    EXPECT_GT(banner[i], std::min(background[i], box[i])) << "channel " << i;
    EXPECT_LT(banner[i], std::max(background[i], box[i])) << "channel " << i;
  }
}

TEST_F(AdOverlayTest, FullScreenAdCoversTheScreenAndOffersCloseAfterAFewSeconds) {
  ads().LoadAd(AdFormat::Interstitial, "inter");
  // An ad has to be loaded before it can be shown, and loading takes some frames.
  runtime().RunUntil([&] { return ads().IsAdReady(AdFormat::Interstitial, "inter"); }, 5.0f);
  const Pixel background = DrawAndRead(270, 100);
  ads().ShowAd(AdFormat::Interstitial, "inter");
  Step();
  const Pixel covered = DrawAndRead(270, 100);
  EXPECT_NE(covered, background);
  const int closeX = 540 - 40, closeY = 40;  // the close box's centre, from the top left
  // Reads the frame already drawn for covered, so no time has passed since the ad first appeared.
  EXPECT_EQ(frame_.PixelAt(closeX, closeY), covered) << "no close control yet";
  runtime().RunFor(Engine::AdOverlay::CloseDelay);
  EXPECT_NE(DrawAndRead(closeX, closeY), covered) << "the close control";
  // This runs past the end of the show, after which the ad goes away without a press.
  runtime().RunFor(3.0f);
  EXPECT_EQ(DrawAndRead(270, 100), background) << "hidden at the end of its show";
}

TEST_F(AdOverlayTest, PressingTheCloseControlHidesTheAdOnce) {
  int hidden = 0;
  Engine::AdCallbacks callbacks;
  callbacks.onHidden = [&](const std::string&, const Engine::AdInfo&) { ++hidden; };
  ads().SetCallbacks(AdFormat::Interstitial, callbacks);
  ads().LoadAd(AdFormat::Interstitial, "inter");
  runtime().RunUntil([&] { return ads().IsAdReady(AdFormat::Interstitial, "inter"); }, 5.0f);
  // Pointer positions count from the bottom left, so (500, 920) is the close box's centre at 960 -
  // 920 = 40 from the top.
  EXPECT_FALSE(drawer_.ads().TakesPointer({Engine::PointerAction::Press, {500, 920}})) << "no ad: the game's touch";
  ads().ShowAd(AdFormat::Interstitial, "inter");
  Step();
  drawer_.Draw();  // the close control's clock starts when the ad is first drawn
  runtime().RunFor(Engine::AdOverlay::CloseDelay);
  drawer_.Draw();
  const Engine::PointerInput elsewhere{Engine::PointerAction::Press, {270, 480}};
  // A press away from the close box is taken from the game but does not close the ad.
  EXPECT_TRUE(drawer_.ads().TakesPointer(elsewhere)) << "the ad covers the game";
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(drawer_.ads().TakesPointer({Engine::PointerAction::Press, {500, 920}}));  // the close box
  EXPECT_EQ(hidden, 1);
  runtime().RunFor(3.0f);
  EXPECT_EQ(hidden, 1) << "the timed end of a closed ad is dropped";
  // Once the ad is hidden, the same press is left to the game again.
  EXPECT_FALSE(drawer_.ads().TakesPointer(elsewhere));
}

}  // namespace
