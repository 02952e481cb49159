#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace Engine {

// A view of the world onto the screen: perspective (vertical field of view) or orthographic
// (half the view's height in world units), between its near and far clip distances. Screen
// points are pixels with the origin at the bottom left and z the distance along the camera's
// forward.
class Camera final : public Behaviour {
 public:
  // The first active, enabled camera tagged "MainCamera", in the order cameras were made; null
  // when there is none.
  static Camera* main();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }

  // The screen's size (see CameraSystem::SetScreenSize).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  // Half the view's width and height, in world units, at `depth` along the forward.
  Vector2 HalfExtentsAt(float depth) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
};

}  // namespace Engine
