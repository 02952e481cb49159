#pragma once

#include <vector>

#include "engine/math/vector3.h"
#include "engine/rendering/renderer.h"

namespace Engine {

// A line through a list of points (a rope, a laser), in world space or in the object's own
// space, with a width from its start to its end.
class LineRenderer final : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; a negative count is taken as 0.
  void SetPositionCount(int count);
  // An index out of range is reported and ignored (GetPosition gives the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // Sets the count and every point.
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }

 private:
  bool InRange(int index, const char* operation) const;

  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
};

}  // namespace Engine
