/*
 * Offers the queries and physics settings without a world in hand, and supplies their defaults:
 * the longest ray, the default mask, and triggers included.
 */
#pragma once

#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {

class Collider;

// Static access to the current run's physics world: queries, gravity and the layer matrix.
class Physics {
 public:
  static constexpr float kMaxDistance = PhysicsWorld::kMaxDistance;

  // The direction may have any length but zero, as it is normalized; distances are in world units.
  // A negative or NaN maxDistance finds nothing.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxDistance,
                      int layerMask = LayerMask::DefaultRaycastLayers, bool queryTriggers = true);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = kMaxDistance,
                      int layerMask = LayerMask::DefaultRaycastLayers, bool queryTriggers = true);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kMaxDistance,
                                            int layerMask = LayerMask::DefaultRaycastLayers, bool queryTriggers = true);
  // A zero radius still tests the point; a negative or NaN one finds nothing.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius,
                                              int layerMask = LayerMask::DefaultRaycastLayers,
                                              bool queryTriggers = true);

  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  // Works on the pair in both orders; passing false for `ignore` makes the layers collide again.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace Engine
