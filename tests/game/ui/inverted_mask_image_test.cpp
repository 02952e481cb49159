/*
 * Builds a canvas, a mask below it and an inverted image below the mask, then checks the stencil
 * settings of the material the image is drawn with.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/inverted_mask_image.h"
#include "support/engine_fixture.h"

namespace {

class InvertedMaskImageTest : public Testing::EngineTest {};

TEST_F(InvertedMaskImageTest, UnderAMaskItIsDrawnWhereTheStencilDiffers) {
  Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  Engine::GameObject* mask = Engine::GameObject::Create("Mask", &canvas->transform());
  mask->AddComponent<Engine::Image>();
  mask->AddComponent<Engine::Mask>()->showMaskGraphic = false;
  auto* cover = Engine::GameObject::Create("Cover", &mask->transform())->AddComponent<Ui::InvertedMaskImage>();

  Engine::Material* material = cover->GetMaterialForRendering();
  // Comparison 6 is "not equal": the image is drawn where the stencil does not hold the reference
  // value 1, which is outside the mask's shape.
  EXPECT_EQ(material->GetInt("_StencilComp"), 6);
  EXPECT_EQ(material->GetInt("_Stencil"), 1) << "the masking of a plain image is kept";
  // Asking again must not create another material, or repeated drawing would pile up copies.
  EXPECT_EQ(cover->GetMaterialForRendering(), material) << "the same material, not a copy";
}

}  // namespace
