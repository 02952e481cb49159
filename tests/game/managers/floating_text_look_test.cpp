#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "game/managers/floating_text.h"
#include "support/engine_fixture.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// The enemies' attention pop-up (the prefab as levels carry it) at the centre of an orthographic
// camera 6 units tall (160 pixels a unit), drawn offscreen as a player sees it.
class FloatingTextLookTest : public Testing::EngineTest {
 protected:
  FloatingTextLookTest() {
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->gameObject().SetTag("MainCamera");
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    camera->transform().SetPosition({0, 0, -10});
    Engine::FrameDrawer::UseScreenSize(Width, Height);
    popUp = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Effects/FloatingText"));
  }

  // The pop-up's bubble in the attention colour (#FFD400): its pixels at full strength, at about
  // half strength over the background, their mean row, and the dark pixels of the word inside it.
  struct Letters {
    int full = 0;
    int half = 0;
    float row = 0.0f;
    int word = 0;
  };
  Letters Look() {
    Engine::FrameDrawer(*frame_.renderer()).Draw();
    Letters letters;
    int x0 = Width, x1 = 0, y0 = Height, y1 = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const auto p = frame_.PixelAt(x, y);
        if (p[0] > 235 && p[1] > 190 && p[1] < 230 && p[2] < 40) {
          ++letters.full;
          letters.row += static_cast<float>(y);
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        } else if (p[0] > 120 && p[0] < 180 && p[1] > 100 && p[1] < 150 && p[2] < 50) {
          ++letters.half;
        }
      }
    if (letters.full == 0) return letters;
    letters.row /= static_cast<float>(letters.full);
    const int insetX = (x1 - x0) / 6, insetY = (y1 - y0) / 6;
    for (int y = y0 + insetY; y < y1 - insetY; ++y)
      for (int x = x0 + insetX; x < x1 - insetX; ++x) {
        const auto p = frame_.PixelAt(x, y);
        letters.word += p[0] < 60 && p[1] < 60 && p[2] < 60;
      }
    return letters;
  }

  Engine::GameObject* popUp = nullptr;
  Engine::OffscreenFrame frame_{Width, Height};
};

TEST_F(FloatingTextLookTest, ItsWordShowsRisesFadesAndGoesWithItsObject) {
  ASSERT_TRUE(popUp && popUp->GetComponent<Weapons::FloatingText>());
  runtime().RunFor(0.3f);
  const Letters shown = Look();
  EXPECT_GT(shown.full, 300) << "the bubble";
  EXPECT_GT(shown.word, 300) << "the word's letters on it";
  runtime().RunFor(0.4f);
  const Letters risen = Look();
  EXPECT_GT(risen.full, 300);
  EXPECT_LT(risen.row, shown.row - 40.0f) << "0.4 units higher";
  runtime().RunFor(0.3f);  // halfway through the fade
  const Letters fading = Look();
  EXPECT_LT(fading.full, risen.full / 4);
  EXPECT_GT(fading.half, 150) << "the letters at half strength";
  popUp->SetActive(false);
  EXPECT_EQ(Look().full + Look().half, 0) << "switched off";
  popUp->SetActive(true);
  runtime().RunFor(0.3f);
  EXPECT_GT(Look().full, 300) << "shown again from the start";
  runtime().RunFor(1.0f);
  const Letters gone = Look();
  EXPECT_EQ(gone.full + gone.half, 0) << "faded out";
}

}  // namespace
