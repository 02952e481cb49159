#include "engine/physics/physics.h"

#include "engine/core/runtime.h"

namespace Engine {
namespace {

PhysicsWorld& World() { return Runtime::Current().GetSystem<PhysicsWorld>(); }

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool queryTriggers) {
  RaycastHit ignored;
  return World().Raycast(origin, direction, ignored, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      bool queryTriggers) {
  return World().Raycast(origin, direction, hitInfo, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            bool queryTriggers) {
  return World().RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, bool queryTriggers) {
  return World().OverlapSphere(position, radius, layerMask, queryTriggers);
}

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(Vector3 gravity) { World().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  World().mutableSettings().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return !World().settings().LayersCollide(layer1, layer2);
}

}  // namespace Engine
