/*
 * Works out how canvas units map to the screen and which canvas is the root of an object. size
 * depends on scaleFactor in screen space, while world space bypasses the screen altogether.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/math/mathf.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

const EnumDeclaration<RenderMode> renderModeDeclaration("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                                      {"WorldSpace", RenderMode::WorldSpace}});

const Declaration<Canvas> canvasDeclaration = Declaration<Canvas>("Canvas")
                                                  .Field("renderMode", &Canvas::renderMode)
                                                  .Field("sortingOrder", &Canvas::sortingOrder)
                                                  .Field("referenceResolution", &Canvas::referenceResolution)
                                                  .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);

}  // namespace

// The returned system is ignored; the request itself is the point, so that a canvas has pointer
// handling.
void Canvas::Awake() { Runtime::Current().GetSystem<EventSystem>(); }

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at an even match give 1, where a
  // plain average would give 1.25. Both ratios must be above zero.
  const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::size() const {
  if (renderMode == RenderMode::WorldSpace) {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->sizeDelta : Vector2();
  }
  // A 540 x 1200 screen with the default settings has scale 0.5, so the canvas measures 1080 x
  // 2400 units.
  const float scale = scaleFactor();
  return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  // The walk goes on to the top after a match, so the last canvas found, the outermost, wins.
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace Engine
