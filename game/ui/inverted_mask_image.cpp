/*
 * Reverses the stencil comparison of the base image's material, so that drawing happens where the
 * stencil differs from the reference value.
 */
#include "game/ui/inverted_mask_image.h"

#include "engine/data/declaration.h"
#include "engine/ui/stencil.h"

namespace Ui {
namespace {

const Engine::Declaration<InvertedMaskImage> declaration =
    Engine::Declaration<InvertedMaskImage>("InvertedMaskImage").Base<Engine::Image>();

}  // namespace

Engine::Material* InvertedMaskImage::GetMaterialForRendering() {
  Engine::Material* material = Image::GetMaterialForRendering();
  // This changes the very material the base class returned, not a copy.
  material->SetInt(Engine::Stencil::Comparison, Engine::Stencil::CompareNotEqual);
  return material;
}

}  // namespace Ui
