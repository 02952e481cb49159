/*
 * Passes each static call on to the physics world of the runtime that is current at that moment.
 * It keeps no state, so settings changed here belong to that one world.
 */
#include "engine/physics/physics.h"

namespace Engine {
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool queryTriggers) {
  // The world's query needs a place for its hit, though this caller wants only the yes or no.
  RaycastHit ignored;
  return PhysicsWorld::Current().Raycast(origin, direction, ignored, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      bool queryTriggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, hitInfo, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            bool queryTriggers) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, bool queryTriggers) {
  return PhysicsWorld::Current().OverlapSphere(position, radius, layerMask, queryTriggers);
}

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The matrix stores which layers do collide, hence the negation. Ignoring 4 and 8 clears bit 8
  // of row 4 and bit 4 of row 8.
  PhysicsWorld::Current().mutableSettings().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A layer outside 0..31 collides with nothing, so it reads as ignored.
  return !PhysicsWorld::Current().settings().LayersCollide(layer1, layer2);
}

}  // namespace Engine
