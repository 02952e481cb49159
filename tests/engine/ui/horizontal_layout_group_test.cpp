/*
 * Checks where a horizontal layout group puts children of fixed size: side by side with spacing,
 * centred as one block, counting active children only. The constructor builds the row and Add
 * hangs images under it. The test compares canvas rectangles first after a frame step and then
 * after a direct layout call.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/transform.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Rect;
using Testing::UiScene;

// A 900 x 100 row centred on a 1080 x 1920 canvas, laid out 20 apart.
class HorizontalLayoutGroupTest : public Testing::EngineTest {
 protected:
  HorizontalLayoutGroupTest() {
    // The row spans x 90..990 and y 1000..1100, so its centre is (540, 1050).
    Engine::Image* strip = UiScene::MakeImage("row", UiScene::MakeCanvas("Canvas")->transform(), 90, 1000, 900, 100);
    row = strip->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = 20;
  }
  Engine::Image* Add(const char* name, float width) {
    // The position (300, 30) is only a start: the layout moves each child, here to y 1050 - 60 / 2
    // = 1020.
    return UiScene::MakeImage(name, row->transform(), 300, 30, width, 60);
  }

  Engine::HorizontalLayoutGroup* row = nullptr;
};

TEST_F(HorizontalLayoutGroupTest, ChildrenStandSideBySideCentredInTheRow) {
  Engine::Image* a = Add("a", 100);
  Engine::Image* b = Add("b", 60);
  Engine::Image* hidden = Add("hidden", 500);
  hidden->gameObject().SetActive(false);
  Engine::Image* c = Add("c", 100);
  Step();
  // 100 + 20 + 60 + 20 + 100 = 300 wide, centred on x 540, on the row's middle line y 1050.
  EXPECT_EQ(a->rectTransform().GetCanvasRect(), Rect(390, 1020, 100, 60));
  EXPECT_EQ(b->rectTransform().GetCanvasRect(), Rect(510, 1020, 60, 60));
  EXPECT_EQ(c->rectTransform().GetCanvasRect(), Rect(590, 1020, 100, 60));

  // No frame runs between the destruction and the layout call, so the layout itself must pass over
  // b. The rest is 100 + 20 + 500 + 20 + 100 = 740 wide and starts at 540 - 370 = 170.
  Engine::Destroy(&b->gameObject());
  hidden->gameObject().SetActive(true);
  row->SetLayoutHorizontal();
  EXPECT_EQ(a->rectTransform().GetCanvasRect(), Rect(170, 1020, 100, 60)) << "a destroyed child leaves the row at once";
  EXPECT_EQ(hidden->rectTransform().GetCanvasRect(), Rect(290, 1020, 500, 60));
  EXPECT_EQ(c->rectTransform().GetCanvasRect(), Rect(810, 1020, 100, 60));
}

}  // namespace
