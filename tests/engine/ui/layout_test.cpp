/*
 * Checks the arithmetic that turns anchors, pivots, scales and canvas settings into canvas, screen
 * and world rectangles, then the values kept by texts and images and the order of event calls. The
 * tests change fields and read the result at once, without stepping a frame, so rectangles and
 * scale factors must follow the current fields. Scenes come from UiScene, whose images are
 * anchored to the parent's bottom-left corner.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Testing::UiScene;

class LayoutTest : public Testing::EngineTest {};

struct PlacementCase {
  const char* name;
  // The size is the anchors' span of the parent plus sizeDelta, and the pivot is the point of the
  // rectangle that anchoredPosition moves away from the anchors.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // in canvas units, parent 1080 x 1920 at the origin
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
  // With full stretch, 1080 - 40 = 1040 by 1920 - 100 = 1820 remain, and the centred pivot leaves
  // margins of 20 and 50. In the top-right case the pivot lands on (1070, 1910), and taking off
  // the size of 100 gives (970, 1810).
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, Rect(490, 935, 100, 50)},
      {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, Rect(10, 20, 30, 40)},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, Rect(970, 1810, 100, 100)},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, Rect(20, 50, 1040, 1820)},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, Rect(0, 30, 1080, 200)},
  };
  auto* canvas = UiScene::MakeCanvas("Canvas");
  // One rectangle serves all cases, so the loop must set every placement field or a case would
  // inherit values from the one before.
  auto* rect = Engine::GameObject::Create("e", &canvas->transform())->AddComponent<Engine::RectTransform>();
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;
    EXPECT_EQ(rect->GetCanvasRect(), c.expected);
    // On the default screen one canvas unit is one pixel, so both rectangles agree.
    EXPECT_EQ(rect->GetScreenRect(), c.expected);
  }
}

TEST_F(LayoutTest, ChildrenFollowTheParentAndItsScale) {
  auto* canvas = UiScene::MakeCanvas("Canvas");
  auto* panel = UiScene::MakeImage("panel", canvas->transform(), 100, 200, 400, 300);
  auto* child = UiScene::MakeImage("child", panel->transform(), 10, 10, 50, 50);
  EXPECT_EQ(child->rectTransform().GetCanvasRect(), Rect(110, 210, 50, 50));
  // Scaled by 2 about the panel's pivot (its bottom-left corner).
  panel->transform().SetLocalScale(Engine::Vector3(2, 2, 1));
  EXPECT_EQ(panel->rectTransform().GetCanvasRect(), Rect(100, 200, 800, 600));
  // The parent's scale doubles the child's offset as well as its size: 100 + 10 * 2 = 120, 200 +
  // 10 * 2 = 220 and 50 * 2 = 100.
  EXPECT_EQ(child->rectTransform().GetCanvasRect(), Rect(120, 220, 100, 100));
}

TEST_F(LayoutTest, TheCanvasScalesTheReferenceResolutionToTheScreen) {
  Engine::Screen::SetResolution(540, 960);
  auto* canvas = UiScene::MakeCanvas("Canvas");
  // Width and height give the same ratio here, 540 / 1080 = 960 / 1920 = 0.5, so the width or
  // height match has no influence yet.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->size(), Vector2(1080, 1920));
  auto* image = UiScene::MakeImage("image", canvas->transform(), 100, 100, 200, 200);
  EXPECT_EQ(image->rectTransform().GetScreenRect(), Rect(50, 50, 100, 100));
  // A taller screen of the same width keeps the scale and shows more canvas.
  Engine::Screen::SetResolution(1080, 2400);
  // The default match follows the width, 1080 / 1080 = 1, and the canvas height becomes 2400 / 1
  // units.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(canvas->size(), Vector2(1080, 2400));
  // At 1 the height alone decides: 2400 / 1920 = 1.25.
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
}

TEST_F(LayoutTest, AWorldSpaceCanvasLivesAroundItsObject) {
  auto* canvas = UiScene::MakeCanvas("Bar");
  canvas->renderMode = Engine::RenderMode::WorldSpace;
  canvas->GetComponent<Engine::RectTransform>()->sizeDelta = Vector2(200, 20);
  canvas->transform().SetPosition(Engine::Vector3(5, 3, 0));
  // The canvas of 200 x 20 units shrinks to 2 x 0.2 world units around (5, 3), so its bottom-left
  // corner is (4, 2.9). The fill starts there and is 100 * 0.01 = 1 wide.
  canvas->transform().SetLocalScale(Engine::Vector3(0.01f, 0.01f, 0.01f));
  auto* fill = UiScene::MakeImage("fill", canvas->transform(), 0, 0, 100, 20);
  const Rect world = fill->rectTransform().GetWorldRect();
  EXPECT_FLOAT_EQ(world.x, 4.0f);
  EXPECT_FLOAT_EQ(world.y, 2.9f);
  EXPECT_FLOAT_EQ(world.width, 1.0f);
  // An image on a world-space canvas reports an empty screen rectangle.
  EXPECT_EQ(fill->rectTransform().GetScreenRect(), Rect());
}

TEST_F(LayoutTest, TextHoldsUtf8AndImagesClampTheirFill) {
  auto* text = Engine::GameObject::Create("label")->AddComponent<Engine::Text>();
  text->SetText("关卡 12");
  EXPECT_EQ(text->text(), "关卡 12");
  // Characters are counted, not bytes: each of the two Chinese characters takes three bytes in
  // UTF-8.
  EXPECT_EQ(text->characterCount(), 5u);
  // The byte 0xFF never occurs in UTF-8 and is replaced by U+FFFD, which counts as one character.
  // The literal is split because b would otherwise be read as a further hex digit of the escape.
  text->SetText("a\xff" "b");
  EXPECT_EQ(text->text(), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(text->characterCount(), 3u);
  EXPECT_TRUE(log().ContainsSubstring("was not valid UTF-8", Engine::LogType::Warning));

  auto* image = Engine::GameObject::Create("bar")->AddComponent<Engine::Image>();
  // Adding an image brings a rectangle transform along with it.
  EXPECT_NE(image->GetComponent<Engine::RectTransform>(), nullptr);
  for (const auto& [given, kept] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
    image->SetFillAmount(given);
    EXPECT_FLOAT_EQ(image->fillAmount(), kept);
  }
}

TEST_F(LayoutTest, EventsCallDataBoundCallsFirstAndSurviveExceptions) {
  Engine::UiEvent<int> event;
  std::vector<std::string> calls;
  const auto first = event.AddListener([&](int v) { calls.push_back("code1:" + std::to_string(v)); });
  // This listener stands between two that record, so code3 in the result shows that an exception
  // ends only the call that threw it.
  event.AddListener([&](int) { throw std::runtime_error("boom"); });
  event.AddListener([&](int v) {
    calls.push_back("code3:" + std::to_string(v));
    // A listener added while the event runs is not called in that same run, so "late" is missing
    // from the calls expected below.
    event.AddListener([&](int) { calls.push_back("late"); });
  });
  // Added last but expected first: data-bound calls run before listeners whatever the order of
  // adding.
  event.AddDataBoundCall([&](int v) { calls.push_back("bound:" + std::to_string(v)); });
  event.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"bound:7", "code1:7", "code3:7"}));
  EXPECT_TRUE(log().Contains("Exception in a user interface listener: boom"));
  event.RemoveListener(first);
  // Removing all listeners leaves the data-bound call in place.
  event.RemoveAllListeners();
  EXPECT_EQ(event.listenerCount(), 0u);
  EXPECT_EQ(event.dataBoundCallCount(), 1u);
}

}  // namespace
