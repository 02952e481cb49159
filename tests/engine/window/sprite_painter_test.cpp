#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/data/asset_database.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_scene.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "support/engine_fixture.h"

namespace {

using Pixel = std::array<Uint8, 4>;

// Equal within one step per channel: the drawing may nudge one corner of a triangle pair by a
// step of colour to keep SDL from merging the pair into one rectangle.
bool Near(const Pixel& a, const Pixel& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(int{a[i]} - int{b[i]}) > 1) return false;
  return true;
}

// A 400 x 400 image (canvas units; 200 x 200 pixels at 50..250 across, 260..460 down) of the
// test sprite "Target": red square, blue disc in its middle, green line near its top, white words
// along its bottom.
class SpritePainterTest : public Testing::EngineTest {
 protected:
  SpritePainterTest() {
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets/Tests");
    Engine::FrameDrawer::UseScreenSize(540, 960);
    image = Testing::UiScene::MakeImage("target", Testing::UiScene::MakeCanvas("Canvas")->transform(), 100, 1000, 400, 400);
    image->sprite = "Target";
  }
  void Draw() { drawer_.Draw(); }
  Pixel At(int x, int y) const { return frame_.PixelAt(x, y); }
  int WhiteIn(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += At(x, y)[0] > 200 && At(x, y)[1] > 200 && At(x, y)[2] > 200;
    return count;
  }

  Engine::Image* image = nullptr;

 private:
  Engine::OffscreenFrame frame_{540, 960};
  Engine::FrameDrawer drawer_{*frame_.renderer()};
};

TEST_F(SpritePainterTest, APictureIsDrawnFromItsShapesInOrderWithItsWords) {
  Draw();
  EXPECT_PRED2(Near, At(60, 300), (Pixel{255, 0, 0, 255})) << "the square";
  EXPECT_PRED2(Near, At(150, 360), (Pixel{0, 0, 255, 255})) << "the disc over the square";
  EXPECT_PRED2(Near, At(150, 280), (Pixel{0, 255, 0, 255})) << "the line";
  EXPECT_GT(WhiteIn(50, 420, 250, 460), 150) << "the words along the bottom";
  EXPECT_EQ(WhiteIn(50, 260, 250, 400), 0);
}

TEST_F(SpritePainterTest, TheImageColourTintsAndFadesThePicture) {
  image->color = {1, 1, 1, 0};
  Draw();
  EXPECT_EQ(At(60, 300), At(10, 10)) << "a faded-out picture is not drawn";
  EXPECT_EQ(WhiteIn(50, 420, 250, 460), 0);
  image->color = {0, 1, 1, 1};
  Draw();
  EXPECT_PRED2(Near, At(150, 360), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(At(60, 300)[0], 0) << "red tinted away";
}

TEST_F(SpritePainterTest, ASpriteWithoutAPictureIsAFlatRectangle) {
  image->sprite = "NoSuchPicture";
  Draw();
  EXPECT_EQ(At(60, 300), At(150, 360));
  EXPECT_EQ(At(150, 360), At(240, 450));
}

}  // namespace
