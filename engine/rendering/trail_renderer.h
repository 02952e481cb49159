#pragma once

#include <vector>

#include "engine/math/vector3.h"
#include "engine/rendering/renderer.h"

namespace Engine {

// A fading trail behind a moving object: while emitting it drops a point wherever the object
// has moved at least minVertexDistance, and each point lasts `time` seconds of scaled time.
class TrailRenderer final : public Renderer {
 public:
  struct Point {
    Vector3 position;
    float age = 0.0f;
  };

  bool emitting() const { return emitting_; }
  void SetEmitting(bool value) { emitting_ = value; }
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  // Oldest first.
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // Removes every point at once.
  void Clear() { points_.clear(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class EffectsSystem;
  // Ages the points by `deltaTime`, drops the expired ones and adds the object's position.
  void Sample(float deltaTime);

  bool emitting_ = true;
  float time_ = 5.0f;
  float minVertexDistance_ = 0.1f;
  std::vector<Point> points_;
};

}  // namespace Engine
