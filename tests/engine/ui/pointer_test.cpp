/*
 * Checks pointer handling from the raycast up to buttons and scroll views. Raycast tests ask the
 * event system directly, while click and drag tests hand a timed script to the input system and
 * run frames until its entries have been played. The strip fixture joins a scroll view, a
 * scrollbar and three buttons and records clicks and bar changes, so one gesture can be checked
 * for all its effects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::PointerAction;
using Engine::ScriptedInput;
using Testing::UiScene;

class PointerTest : public Testing::EngineTest {
 protected:
  // Names of the objects under the point, topmost first.
  static std::vector<std::string> NamesAt(float x, float y) {
    // The order of the hits is kept, because the tests compare whole lists.
    std::vector<std::string> names;
    for (const auto& hit : Engine::EventSystem::RaycastAll(Engine::Vector2(x, y))) names.push_back(hit.gameObject->name());
    return names;
  }
};

TEST_F(PointerTest, TheTopmostGraphicComesFirst) {
  auto* low = UiScene::MakeCanvas("Low", 0);
  auto* high = UiScene::MakeCanvas("High", 5);
  auto* back = UiScene::MakeImage("back", low->transform(), 0, 0, 1080, 1920);
  UiScene::MakeImage("child", back->transform(), 100, 100, 200, 200);
  UiScene::MakeImage("sibling", low->transform(), 150, 150, 200, 200);
  UiScene::MakeImage("popup", high->transform(), 0, 0, 160, 160);
  // The ghost, the hidden and the switched-off image each fill the upper canvas, so if one of them
  // took hits it would show up in the lists below.
  UiScene::MakeImage("ghost", high->transform(), 0, 0, 1080, 1920)->raycastTarget = false;
  auto* hidden = UiScene::MakeImage("hidden", high->transform(), 0, 0, 1080, 1920);
  hidden->gameObject().SetActive(false);
  auto* off = UiScene::MakeImage("off", high->transform(), 0, 0, 1080, 1920);
  off->SetEnabled(false);

  // The higher canvas comes first, then later siblings before earlier ones and children before
  // their parent. The popup ends at 160, so it is gone at x 170, and the sibling starts at 150, so
  // it is missing at (120, 120).
  EXPECT_EQ(NamesAt(155, 155), (std::vector<std::string>{"popup", "sibling", "child", "back"}));
  EXPECT_EQ(NamesAt(170, 155), (std::vector<std::string>{"sibling", "child", "back"}));
  EXPECT_EQ(NamesAt(120, 120), (std::vector<std::string>{"popup", "child", "back"}));
  EXPECT_EQ(NamesAt(1000, 1000), (std::vector<std::string>{"back"}));
  EXPECT_TRUE(NamesAt(-1, 5).empty());
  // Equal sorting orders: the later canvas is above.
  high->sortingOrder = 0;
  EXPECT_EQ(NamesAt(155, 155).front(), "popup");
  high->sortingOrder = -1;
  EXPECT_EQ(NamesAt(155, 155).back(), "popup");
}

struct ClickCase {
  const char* name;
  // The button spans x 100..300, so a release at 160 is on it and one at 600 is off it.
  float releaseX;
  bool interactable;
  bool covered;  // another graphic above the button
  int clicks;
};

class ButtonClickTest : public Testing::EngineTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnPressAndReleaseOverItWhileInteractable) {
  const ClickCase& c = GetParam();
  auto* canvas = UiScene::MakeCanvas("Canvas");
  auto* image = UiScene::MakeImage("play", canvas->transform(), 100, 100, 200, 100);
  auto* button = image->gameObject().AddComponent<Engine::Button>();
  button->interactable = c.interactable;
  // The cover is a later sibling of the button's image, so it lies above and takes the hit, and
  // the button is not among its parents.
  if (c.covered) UiScene::MakeImage("cover", canvas->transform(), 0, 0, 1080, 1920);
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  UiScene::Play(ScriptedInput()
                    .At(0.1, PointerAction::Press, 150, 150)
                    .At(0.2, PointerAction::Move, c.releaseX, 150)
                    .At(0.3, PointerAction::Release, c.releaseX, 150));
  // Frames of 0.1 seconds let the press, move and release at 0.1, 0.2 and 0.3 fall into separate
  // frames.
  runtime().RunFor(0.5f, 0.1f);
  EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTest,
                         ::testing::Values(ClickCase{"released over it", 160, true, false, 1},
                                           ClickCase{"released elsewhere", 600, true, false, 0},
                                           ClickCase{"not interactable", 160, false, false, 0},
                                           ClickCase{"covered by another graphic", 160, true, true, 0}),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "released over it" becomes
                           // "releasedoverit".
                           std::string name = info.param.name;
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(PointerTest, AClickReachesTheButtonAboveTheHitGraphicOnce) {
  auto* canvas = UiScene::MakeCanvas("Canvas");
  auto* image = UiScene::MakeImage("cell", canvas->transform(), 100, 100, 200, 200);
  auto* button = image->gameObject().AddComponent<Engine::Button>();
  // The icon covers 150..200 in both directions, so the tap at 170 hits it first. It has no
  // button, and the click goes up to the one on its parent.
  UiScene::MakeImage("icon", image->transform(), 50, 50, 50, 50);
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // Press and release in one frame: down in that frame, up and the click in the next.
  UiScene::Play(ScriptedInput().At(0.1, PointerAction::Press, 170, 170).At(0.1, PointerAction::Release, 170, 170));
  Step(0.1f);
  EXPECT_EQ(clicks, 0);
  Step(0.1f);
  EXPECT_EQ(clicks, 1);
  // Further frames must not repeat the click.
  runtime().RunFor(0.3f, 0.1f);
  EXPECT_EQ(clicks, 1);
}

class StripTest : public Testing::EngineTest {
 protected:
  // A 500-wide viewport over a 1500-wide content row of three 500-wide buttons.
  StripTest() {
    auto* canvas = UiScene::MakeCanvas("Canvas");
    auto* view = UiScene::MakeImage("view", canvas->transform(), 0, 0, 500, 300);
    scroll_ = view->gameObject().AddComponent<Engine::ScrollRect>();
    auto* row = UiScene::MakeImage("row", view->transform(), 0, 0, 1500, 300);
    row->raycastTarget = false;
    scroll_->content = &row->rectTransform();
    for (int i = 0; i < 3; ++i) {
      auto* cell = UiScene::MakeImage("cell" + std::to_string(i), row->transform(), 500.0f * i, 0, 500, 300);
      // The index is captured by value, so each button reports its own number.
      cell->gameObject().AddComponent<Engine::Button>()->onClick().AddListener([this, i] { clicked_.push_back(i); });
    }
    bar_ = Engine::GameObject::Create("bar")->AddComponent<Engine::Scrollbar>();
    // Listening starts before the bar is bound, so a change announced by the binding itself would
    // be recorded too.
    bar_->onValueChanged().AddListener([this](float v) { heard_.push_back(v); });
    scroll_->SetHorizontalScrollbar(bar_);
  }
  // The view starts at canvas x 0, so this runs from 0 at the left end to -(1500 - 500) = -1000 at
  // the right end.
  float contentX() const { return scroll_->content->GetCanvasRect().x; }

  Engine::ScrollRect* scroll_ = nullptr;
  Engine::Scrollbar* bar_ = nullptr;
  std::vector<int> clicked_;
  std::vector<float> heard_;
};

TEST_F(StripTest, TheContentFollowsTheBar) {
  // Half of the 1000 units that can scroll puts the content at -500.
  bar_->SetValue(0.5f);
  EXPECT_FLOAT_EQ(contentX(), -500.0f);
  EXPECT_FLOAT_EQ(scroll_->horizontalNormalizedPosition(), 0.5f);
  bar_->SetValue(1.0f);
  EXPECT_FLOAT_EQ(contentX(), -1000.0f);
  bar_->SetValue(7.0f);  // clamped: no change
  EXPECT_FLOAT_EQ(bar_->value(), 1.0f);
  // The third SetValue was clamped to the value the bar already had, so listeners heard nothing of
  // it.
  EXPECT_EQ(heard_, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(StripTest, ADragMovesTheContentAndTheBarAndClicksNothing) {
  UiScene::Play(ScriptedInput()
                    .At(0.1, PointerAction::Press, 400, 100)
                    .At(0.2, PointerAction::Move, 300, 100)
                    .At(0.3, PointerAction::Move, 150, 100)
                    .At(0.4, PointerAction::Release, 150, 100));
  // Only the press and the first move have been played by now: 400 to 300 shifts the content by
  // -100, which is 100 / 1000 = 0.1 on the bar.
  runtime().RunFor(0.2f, 0.1f);
  EXPECT_TRUE(scroll_->dragging());
  EXPECT_FLOAT_EQ(contentX(), -100.0f);
  EXPECT_FLOAT_EQ(bar_->value(), 0.1f);
  runtime().RunFor(0.3f, 0.1f);
  EXPECT_FALSE(scroll_->dragging());
  EXPECT_FLOAT_EQ(contentX(), -250.0f);
  EXPECT_FLOAT_EQ(bar_->value(), 0.25f);
  // The content has moved to -250, so cell 0 spans -250..250 and the release at 150 is over the
  // cell that was pressed. Only the drag keeps it from being a click.
  EXPECT_TRUE(clicked_.empty());
  // Dragging past the left end stops at 0.
  UiScene::Play(ScriptedInput().At(0.6, PointerAction::Press, 100, 100).At(0.7, PointerAction::Move, 480, 100));
  // Half a second has already run, so the script's times 0.6 and 0.7 count on the running clock
  // and not from the call to Play. The pointer moves 380 to the right, which would take the
  // content from -250 to 130 without the stop.
  runtime().RunFor(0.3f, 0.1f);
  EXPECT_FLOAT_EQ(contentX(), 0.0f);
  EXPECT_FLOAT_EQ(bar_->value(), 0.0f);
}

TEST_F(StripTest, ATapOnACellClicksItAndCodeMovesAreSeenByTheBar) {
  // The content stands at -500, so cell 1 fills the view and receives the tap at x 300.
  bar_->SetValue(0.5f);
  // The pointer shifts by 3 between press and release, which is too little to count as a drag.
  UiScene::Play(ScriptedInput().At(0.1, PointerAction::Press, 300, 100).At(0.2, PointerAction::Release, 303, 100));
  runtime().RunFor(0.3f, 0.1f);
  EXPECT_EQ(clicked_, (std::vector<int>{1}));
  // Writing the position directly goes past the scroll view's own methods, so the bar catches up
  // only in the next frame: 250 / 1000 = 0.25.
  scroll_->content->anchoredPosition.x = -250.0f;
  Step(0.1f);
  EXPECT_FLOAT_EQ(bar_->value(), 0.25f);
}

}  // namespace
