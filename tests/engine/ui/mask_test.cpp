/*
 * Checks the stencil settings that masks give to the material a graphic is drawn with. Each case
 * builds a chain of nested masks, may switch off the nearest one or make the graphic a mask
 * itself, and then reads four integers from the rendering material. A separate test puts a canvas
 * between the mask and the graphic.
 */
#include <gtest/gtest.h>

#include "engine/ui/mask.h"
#include "support/engine_fixture.h"
#include "engine/ui/ui_scene.h"

namespace {

using Testing::UiScene;

struct StencilCase {
  const char* name;
  int masksAbove;        // nested masked parents
  bool ownMask;          // the graphic is itself a mask
  bool showMaskGraphic;  // for its own mask
  // Needs masksAbove of at least 1, since without a mask above there is nothing to switch off and
  // the pointer to the nearest one stays null.
  bool disableLowest;    // switch the nearest parent mask off
  int comparison;
  // One bit is set for each enabled mask above: none gives 0, one gives 1, two give 1 + 2 = 3.
  int reference;
  int operation;
  int colorMask;
};

class MaskTest : public Testing::EngineTest, public ::testing::WithParamInterface<StencilCase> {};

TEST_P(MaskTest, MasksAboveAndOnAGraphicSetItsStencil) {
  const StencilCase& c = GetParam();
  Engine::Canvas* canvas = UiScene::MakeCanvas("Canvas");
  Engine::Transform* parent = &canvas->transform();
  Engine::Mask* lowest = nullptr;
  // Each holder becomes the parent of the next, so the masks nest and lowest ends up as the one
  // nearest to the image.
  for (int i = 0; i < c.masksAbove; ++i) {
    Engine::Image* holder = UiScene::MakeImage("Mask" + std::to_string(i), *parent, 0, 0, 100, 100);
    lowest = holder->gameObject().AddComponent<Engine::Mask>();
    parent = &holder->transform();
  }
  if (c.disableLowest) lowest->SetEnabled(false);
  Engine::Image* image = UiScene::MakeImage("Image", *parent, 0, 0, 50, 50);
  // The mask sits on the tested image itself, so it changes what the image writes and adds nothing
  // to its reference.
  if (c.ownMask) image->gameObject().AddComponent<Engine::Mask>()->showMaskGraphic = c.showMaskGraphic;

  const Engine::Material* material = image->GetMaterialForRendering();
  EXPECT_EQ(material->GetInt("_StencilComp"), c.comparison);
  EXPECT_EQ(material->GetInt("_Stencil"), c.reference);
  EXPECT_EQ(material->GetInt("_StencilOp"), c.operation);
  EXPECT_EQ(material->GetInt("_ColorMask"), c.colorMask);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores. In the last case the hidden mask keeps the writing operation 2 but has colour
// mask 0, so it marks the stencil without painting any colour.
INSTANTIATE_TEST_SUITE_P(Cases, MaskTest,
                         ::testing::Values(StencilCase{"Unmasked", 0, false, true, false, 8, 0, 0, 15},
                                           StencilCase{"InsideOne", 1, false, true, false, 3, 1, 0, 15},
                                           StencilCase{"InsideTwo", 2, false, true, false, 3, 3, 0, 15},
                                           StencilCase{"DisabledMaskDoesNotCount", 2, false, true, true, 3, 1, 0, 15},
                                           StencilCase{"ShownMaskWrites", 0, true, true, false, 8, 0, 2, 15},
                                           StencilCase{"HiddenMaskWritesOnly", 1, true, false, false, 3, 1, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class CanvasMaskTest : public Testing::EngineTest {};

TEST_F(CanvasMaskTest, AMaskOnAnotherCanvasDoesNotReachIn) {
  Engine::Canvas* outer = UiScene::MakeCanvas("Outer");
  Engine::Image* holder = UiScene::MakeImage("Mask", outer->transform(), 0, 0, 100, 100);
  holder->gameObject().AddComponent<Engine::Mask>();
  Engine::GameObject* inner = Engine::GameObject::Create("Inner", &holder->transform());
  // The inner canvas lies below the mask in the hierarchy, but the search for masks ends at it.
  inner->AddComponent<Engine::Canvas>();
  inner->AddComponent<Engine::RectTransform>();
  Engine::Image* image = UiScene::MakeImage("Image", inner->transform(), 0, 0, 10, 10);
  // The same comparison as in the Unmasked case above.
  EXPECT_EQ(image->GetMaterialForRendering()->GetInt("_StencilComp"), 8);
}

}  // namespace
