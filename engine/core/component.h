#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"

namespace Engine {

class Collider;
class Collision;
class GameObject;
class Transform;

// A piece of behaviour or data attached to a scene object. Every lifecycle hook is optional;
// the runtime calls them in the order the architecture document gives.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;

  // True when the object is active in the hierarchy and, for behaviours, enabled.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Calls this component's declared method `name` after `seconds` of scaled time (defined
  // with the delayed calls in engine/data/invoke_system.cpp).
  void Invoke(const std::string& name, float seconds);

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Left as they are, these take the component out of their phase the first time they run.
  virtual void Update() { DropHook(kUpdateHook); }
  virtual void FixedUpdate() { DropHook(kFixedUpdateHook); }
  virtual void LateUpdate() { DropHook(kLateUpdateHook); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnApplicationPause(bool) {}

  // Whether the behaviour's own switch is on; plain components have none.
  virtual bool enabledSelf() const { return true; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Lifecycle;
  friend class TypeMatch;

  enum Hook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  // Records that this component's type has no such hook and leaves that phase's list.
  void DropHook(Hook hook);

  GameObject* gameObject_ = nullptr;
  std::uint8_t emptyHooks_ = 0;  // the hooks found left at the default
  mutable std::size_t typeNumber_ = 0;  // TypeMatch's number of the concrete type + 1; 0: not asked yet
  bool awakened_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable was sent and OnDisable not yet
  std::size_t updateSlot_ = 0;   // index in the runtime's update list
};

}  // namespace Engine

// Component's templates are defined with GameObject's.
#include "engine/core/game_object.h"
