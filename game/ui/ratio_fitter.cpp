/*
 * Turns the screen's shape into a change of camera size and, when the component wakes, passes it
 * to the camera manager.
 */
#include "game/ui/ratio_fitter.h"

#include "engine/data/declaration.h"
#include "game/core/util.h"
#include "game/managers/camera_manager.h"

namespace Ui {
namespace {

const Engine::Declaration<AspectRatio> aspectRatioDeclaration = Engine::Declaration<AspectRatio>("AspectRatio");

}  // namespace

std::optional<float> AspectRatio::SizeChange(Korvo::ScreenAspectRatio ratio) {
  using Korvo::ScreenAspectRatio;
  switch (ratio) {
    case ScreenAspectRatio::AR16By9: return -1.0f;
    case ScreenAspectRatio::AR18By9: return -0.5f;
    case ScreenAspectRatio::AR16By10: return -1.25f;
    case ScreenAspectRatio::AR4By3:
    case ScreenAspectRatio::AR3By2: return -1.5f;
    default: return std::nullopt;
  }
}

void AspectRatio::Awake() {
  const std::optional<float> change = SizeChange(Utils::Util::GetScreenAspectRatio());
  Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  // No value means the shape keeps its layout, so the manager isn't called at all, not even with
  // zero. Without a manager the change is dropped.
  if (change && cameras) cameras->SetSizeChange(*change);
}

}  // namespace Ui
