/*
 * Checks that interface components get their fields and references when a prefab is loaded and
 * instantiated. Each test works on its own copy of one panel and looks up the children by name.
 * The first test compares loaded values, and the others use the copy by clicking its button and
 * moving its scroll view, which shows that calls and references were bound to the objects in the
 * copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/data/data_test.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Interface components read from a file, and a button whose clicks run its data-bound calls.
class UiDataTest : public Testing::DataTest {
 protected:
  // Made anew for each test, after the base fixture has been constructed, so changes made by one
  // test do not reach the next.
  GameObject* canvas = Engine::Instantiate(Engine::Resources::Load<GameObject>("Tests/Prefabs/Panel"));
  // The child must exist, as the result of Find is used without a check.
  GameObject& Child(const char* name) { return canvas->transform().Find(name)->gameObject(); }
};

TEST_F(UiDataTest, EveryInterfaceComponentLoadsItsFields) {
  const auto* c = canvas->GetComponent<Engine::Canvas>();
  EXPECT_EQ(c->renderMode, Engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(c->sortingOrder, 2);
  EXPECT_EQ(c->referenceResolution, Vector2(1080, 1920));
  EXPECT_FLOAT_EQ(c->matchWidthOrHeight, 0.5f);

  // The anchors stretch the bar along the parent's top edge, so the sizeDelta of -20 makes it 20
  // narrower than the parent while 40 is its full height.
  const auto* rect = Child("Health").GetComponent<Engine::RectTransform>();
  EXPECT_EQ(rect->anchorMin, Vector2(0, 1));
  EXPECT_EQ(rect->anchorMax, Vector2(1, 1));
  EXPECT_EQ(rect->pivot, Vector2(0, 1));
  EXPECT_EQ(rect->anchoredPosition, Vector2(10, -20));
  EXPECT_EQ(rect->sizeDelta, Vector2(-20, 40));
  const auto* image = Child("Health").GetComponent<Engine::Image>();
  EXPECT_EQ(image->sprite, "Bar");
  // 128 / 255 is about 0.502, so a comparison with 0.5 would fail.
  EXPECT_FLOAT_EQ(image->color.a, 128.0f / 255.0f);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_EQ(image->type, Engine::ImageType::Filled);
  EXPECT_EQ(image->fillMethod, Engine::FillMethod::Radial360);
  EXPECT_EQ(image->fillOrigin, 2);
  EXPECT_FALSE(image->fillClockwise);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);

  const auto* text = Child("Play").GetComponent<Engine::Text>();
  EXPECT_EQ(text->text(), "PLAY");
  EXPECT_EQ(text->fontSize, 48);
  EXPECT_FLOAT_EQ(text->color.b, 1.0f);
  const auto* button = Child("Play").GetComponent<Engine::Button>();
  EXPECT_TRUE(button->interactable);
  // Comparing addresses shows that the reference leads to the image in this copy.
  EXPECT_EQ(button->targetGraphic.get(), Child("Play").GetComponent<Engine::Image>());
  EXPECT_EQ(button->onClickCalls.size(), 2u);
  // A field that loads with a reported error would fail here even if its value happened to match.
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(UiDataTest, AClickRunsTheDataBoundCallsBeforeTheCodeListeners) {
  auto* button = Child("Play").GetComponent<Engine::Button>();
  auto* holder = canvas->GetComponent<Testing::TestHolder>();
  // The holder is on the panel and also records the data-bound call, so one list shows the order
  // of both kinds.
  button->onClick().AddListener([holder] { holder->calls.push_back("code"); });
  button->Click();
  EXPECT_THAT(holder->calls, ElementsAre("Jump", "code"));
  // The label shows a second effect of the click besides the "Jump" in the holder's list.
  EXPECT_EQ(Child("Play").GetComponent<Engine::Text>()->text(), "GO");
  button->interactable = false;
  button->Click();
  // The list is unchanged, so Click itself checks interactable and runs neither kind of call.
  EXPECT_THAT(holder->calls, ElementsAre("Jump", "code"));
}

TEST_F(UiDataTest, TheScrollViewIsBoundToItsOwnBarInTheCopy) {
  auto* scroll = Child("List").GetComponent<Engine::ScrollRect>();
  auto* bar = Child("List").transform().Find("Bar")->gameObject().GetComponent<Engine::Scrollbar>();
  // Bar and content are compared by address with the children of this copy, since equal values
  // would not tell them from the prefab's own objects.
  EXPECT_EQ(scroll->horizontalScrollbar(), bar);
  EXPECT_EQ(scroll->content.get(), Child("List").transform().Find("Content")->gameObject().GetComponent<Engine::RectTransform>());
  // The binding is tried in both directions: the bar moves the view, then the view moves the bar.
  bar->SetValue(1.0f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
  scroll->SetHorizontalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

}  // namespace
