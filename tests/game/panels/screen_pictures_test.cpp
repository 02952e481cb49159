#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/variable.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "game/managers/game_flow_scene.h"
#include "game/managers/ui_manager.h"

namespace {

using Pixel = std::array<Uint8, 4>;

constexpr int Width = 540;
constexpr int Height = 960;

// The screens of Main's canvas over the flow, drawn offscreen at phone size as a player sees them.
class ScreenPicturesTest : public Testing::GameFlowTest {
 protected:
  ScreenPicturesTest() {
    Engine::FrameDrawer::UseScreenSize(Width, Height);
    canvas = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Canvas"));
    manager = canvas->GetComponent<Managers::UiManager>();
  }

  void Draw() { drawer_.Draw(); }

  // Pixels of the middle of the box (its outer fifth left off on each side, where a button's
  // rounded corners show what lies behind) that stand out from the box's commonest colour:
  // the words and icon on a face. A blank face has none.
  int Marks(Engine::Rect box) const {
    const int x0 = static_cast<int>(box.x + box.width * 0.2f), x1 = static_cast<int>(box.xMax() - box.width * 0.2f);
    const int y0 = Height - static_cast<int>(box.yMax() - box.height * 0.2f), y1 = Height - static_cast<int>(box.y + box.height * 0.2f);
    std::map<Pixel, int> counts;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ++counts[frame_.PixelAt(x, y)];
    if (counts.empty()) return 0;
    const Pixel face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    int marks = 0;
    for (const auto& [pixel, count] : counts) {
      const int distance = std::abs(pixel[0] - face[0]) + std::abs(pixel[1] - face[1]) + std::abs(pixel[2] - face[2]);
      if (distance > 90) marks += count;
    }
    return marks;
  }

  // Each button of the screen that is switched on.
  std::vector<Engine::Button*> Buttons(const std::string& screen) const {
    return manager->GetPanel(screen).gameObject().GetComponentsInChildren<Engine::Button>();
  }

  Engine::GameObject* canvas = nullptr;
  Managers::UiManager* manager = nullptr;

 private:
  Engine::OffscreenFrame frame_{Width, Height};
  Engine::FrameDrawer drawer_{*frame_.renderer()};
};

// A screen as a player reaches it (by the case's name), and the buttons it must show.
struct ScreenCase {
  const char* name;
  std::string screen;
  std::vector<std::string> buttons;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

class EveryButtonTest : public ScreenPicturesTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void Reach(const std::string& name) {
    if (name == "Home") {
      SetUpLevel(1);
    } else if (name == "HomeWithCrossPromotion") {
      Shared<Engine::IntVariable>("remoteConfig_MinLevelShowCrossPromotionVideo")->SetValue(1);
      SetUpLevel(1);
      manager->ShowPanel("Home");
      runtime().RunFor(0.5f);
    } else if (name == "Settings") {
      manager->ShowPanel("Setting");
      runtime().RunFor(0.5f);
    } else if (name == "Win") {
      WinFirstLevel();
      runtime().RunFor(3.0f);  // the close control fades in
    } else if (name == "FirstLoss") {
      LoseFirstLevel(1);
    } else {
      LoseFirstLevel(2);
      runtime().RunFor(2.5f);  // the no-thanks words fade in
    }
  }
};

TEST_P(EveryButtonTest, ShowsWordsOrAnIconInItsBox) {
  const ScreenCase& expected = GetParam();
  Reach(expected.name);
  ASSERT_TRUE(manager->GetPanel(expected.screen).gameObject().activeSelf());
  Draw();
  std::vector<std::string> seen;
  for (const Engine::Button* button : Buttons(expected.screen)) {
    seen.push_back(button->gameObject().name());
    const Engine::Rect box = button->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect();
    EXPECT_GT(Marks(box), 60) << button->gameObject().name() << " is a blank bar";
  }
  for (const std::string& name : expected.buttons)
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is not on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    HomeSettingsWinAndLose, EveryButtonTest,
    ::testing::Values(ScreenCase{"Home", "Home", {"PlayButton", "ShopButton", "SettingButton"}},
                      ScreenCase{"HomeWithCrossPromotion", "Home", {"CrossPromotion"}},
                      ScreenCase{"Settings", "Setting", {"Music", "Sound", "Vibrate", "PrivacyButton", "ConsentButton", "CloseButton"}},
                      ScreenCase{"Win", "Win", {"EarnRewardButton", "CloseButton"}},
                      ScreenCase{"FirstLoss", "Lose", {"RetryButton"}},
                      ScreenCase{"SecondLoss", "Lose", {"ReviveButton", "NoThanksButton"}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
