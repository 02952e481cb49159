#include "game/ui/inverted_mask_image.h"

#include "engine/data/declaration.h"

namespace Ui {
namespace {

constexpr int CompareNotEqual = 6;

const Engine::Declaration<InvertedMaskImage> declaration =
    Engine::Declaration<InvertedMaskImage>("InvertedMaskImage").Base<Engine::Image>();

}  // namespace

Engine::Material* InvertedMaskImage::GetMaterialForRendering() {
  Engine::Material* material = Image::GetMaterialForRendering();
  material->SetInt("_StencilComp", CompareNotEqual);
  return material;
}

}  // namespace Ui
