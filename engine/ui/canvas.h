#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

namespace Engine {

class GameObject;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a tree of interface elements. In screen space it covers the screen with a
// canvas of the reference resolution (1080 x 1920) scaled to the screen: the scale factor
// blends the width and height ratios geometrically by matchWidthOrHeight (0: width only,
// the default, 1: height only). In world space its elements live in the world's x-y plane
// around the canvas object, one canvas unit per world unit times the object's scale, and
// pointer ray casts do not reach them.
class Canvas final : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Canvases with a higher order are drawn above (and hit before) lower ones.
  int sortingOrder = 0;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit (1 in world space).
  float scaleFactor() const;
  // The canvas size in canvas units: the screen over the scale factor, or, in world space,
  // the size of the canvas object's RectTransform.
  Vector2 size() const;

  // The outermost canvas at or above the object, or null.
  static Canvas* RootOf(const GameObject& object);

 protected:
  void Awake() override;
};

}  // namespace Engine
