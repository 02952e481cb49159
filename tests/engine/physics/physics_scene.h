/*
 * Builds small physics scenes for tests and records the callbacks they cause. MakeObject places an
 * object and gives it a body if asked, then AddBox or AddSphere adds a shape to it. An EventLog on
 * an object appends one line per trigger or contact callback to a journal owned by the test, so
 * several logs can share one journal and show the order between objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace Testing {

// Objects with colliders and bodies for physics tests.
enum class BodyKind { Static, Kinematic, Dynamic };

// The position is in world space even under a parent. A Static object gets no Rigidbody at all;
// the other kinds get one without gravity, so they do not fall during steps.
inline Engine::GameObject* MakeObject(const std::string& name, Engine::Vector3 position, BodyKind kind = BodyKind::Static,
                                      Engine::Transform* parent = nullptr) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  go->transform().SetPosition(position);
  if (kind != BodyKind::Static) {
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(kind == BodyKind::Kinematic);
    body->SetUseGravity(false);
  }
  return go;
}

inline Engine::BoxCollider* AddBox(Engine::GameObject* go, Engine::Vector3 size, bool trigger = false) {
  auto* box = go->AddComponent<Engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

inline Engine::SphereCollider* AddSphere(Engine::GameObject* go, float radius, bool trigger = false) {
  auto* sphere = go->AddComponent<Engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(trigger);
  return sphere;
}

// Writes "<object>.<hook>(<other object>)" for each trigger and contact callback it gets.
class EventLog : public Engine::Behaviour {
 public:
  // The journal is held by reference, so it must outlive the component.
  explicit EventLog(std::vector<std::string>& journal) : journal_(journal) {}
  std::function<void(Engine::Collider&)> onTriggerEnter;
  Engine::Collision lastCollision;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override {
    Note("OnTriggerEnter", other);
    // The hook runs after the line is written, so whatever it causes is journaled later.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Engine::Collider& other) override { Note("OnTriggerExit", other); }
  void OnCollisionEnter(const Engine::Collision& c) override {
    Note("OnCollisionEnter", *c.collider);
    // Kept from enter callbacks; an exit leaves it as it was.
    lastCollision = c;
  }
  void OnCollisionExit(const Engine::Collision& c) override { Note("OnCollisionExit", *c.collider); }

 private:
  void Note(const char* hook, const Engine::Collider& other) {
    journal_.push_back(name() + "." + hook + "(" + other.name() + ")");
  }
  std::vector<std::string>& journal_;
};

}  // namespace Testing
