/*
 * Converts between screen pixels and world points, with the screen size taken from CameraSystem.
 * The two conversions go through the camera's local space in opposite directions and share
 * HalfExtentsAt, so a change to one needs its mirror in the other. Cameras register with the
 * system in Awake and leave in OnDestroy, and main() searches that list.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include "engine/camera/camera_system.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace Engine {
namespace {

const Declaration<Camera> declaration = Declaration<Camera>("Camera")
                                            .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
                                            .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
                                            .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
                                            .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
                                            .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane);

}  // namespace
namespace {

CameraSystem& Cameras() { return Runtime::Current().GetSystem<CameraSystem>(); }

// Keeps a perspective division away from a zero depth.
float SafeDepth(float depth) { return std::fabs(depth) < 1e-6f ? (depth < 0.0f ? -1e-6f : 1e-6f) : depth; }

}  // namespace

void Camera::Awake() { Cameras().cameras().Add(*this); }

void Camera::OnDestroy() { Cameras().cameras().Remove(*this); }

Camera* Camera::main() {
  // Cameras join the list in Awake rather than when enabled, so their activity is tested here.
  for (Camera* camera : Cameras().cameras().members())
    if (camera->alive() && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
  return nullptr;
}

int Camera::pixelWidth() const { return Cameras().screenWidth(); }

int Camera::pixelHeight() const { return Cameras().screenHeight(); }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector2 Camera::HalfExtentsAt(float depth) const {
  // Half the vertical angle gives half the height: 60 degrees at depth 10 gives 10 × tan 30°,
  // about 5.77. An orthographic view has the same size at every depth.
  const float halfHeight =
      orthographic_ ? orthographicSize_ : depth * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  // In perspective a z of 0 gives zero extents, so every pixel maps to the camera's own position.
  const Vector2 half = HalfExtentsAt(screenPoint.z);
  // Maps pixels 0..width to -1..1: on a screen 640 wide, x 480 gives 0.5.
  const float vx = screenPoint.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  const float vy = screenPoint.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  const Vector3 local(vx * half.x, vy * half.y, screenPoint.z);
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  const Vector3 local = Quaternion::Inverse(transform().rotation()) * (worldPoint - transform().position());
  // SafeDepth keeps the sign, so a point in the camera's plane avoids a division by zero; the z
  // returned is the unaltered distance.
  const Vector2 half = HalfExtentsAt(orthographic_ ? local.z : SafeDepth(local.z));
  return {(local.x / half.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
          (local.y / half.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

}  // namespace Engine
