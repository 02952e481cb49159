#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"

namespace Engine {

class Collider;
class Collision;
class GameObject;
class Scene;

// The engine's side of the component lifecycle: sending hooks with the exception guard,
// spreading activity changes through a subtree, moving objects between parents, destroying.
// Engine code only; game code uses GameObject, Transform and the free functions.
class Lifecycle {
 public:
  // Runs `call` for a component; an escaping exception is logged as an error naming the
  // component's type and the hook, and the caller goes on.
  template <class F>
  static void Guard(const Component& component, const char* hook, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogException(component, hook, e.what());
    } catch (...) {
      LogException(component, hook, "unknown exception");
    }
  }
  static void LogException(const Component& component, const char* hook, const char* what);
  static std::string TypeName(const Component& component);
  static std::string TypeName(const std::type_info& type);

  static void SendAwake(Component& c);
  static void SendOnEnable(Component& c);
  static void SendOnDisable(Component& c);
  static void SendStart(Component& c);
  static void SendUpdate(Component& c) { Guard(c, "Update", [&] { c.Update(); }); }
  static void SendFixedUpdate(Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); }
  static void SendLateUpdate(Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); }
  static void SendApplicationPause(Component& c, bool paused) {
    Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  }
  static void SendTriggerEnter(Component& c, Collider& other) {
    Guard(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
  }
  static void SendTriggerExit(Component& c, Collider& other) {
    Guard(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
  }
  static void SendCollisionEnter(Component& c, const Collision& collision) {
    Guard(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
  }
  static void SendCollisionExit(Component& c, const Collision& collision) {
    Guard(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); });
  }
  // Whether the component has had its Start and may get updates and events.
  static bool IsLive(const Component& c) { return c.alive() && c.started_ && c.isActiveAndEnabled(); }

  // Recomputes the activity of `object` and its subtree from the flags and sends Awake and
  // OnEnable, or OnDisable, to the components whose activity changed.
  static void RefreshActivity(GameObject& object);
  // Moves the object under `parent`, or to the roots of its scene when null.
  static void Reparent(GameObject& object, GameObject* parent);
  static void MoveToScene(GameObject& root, Scene& scene);
  static void MoveSibling(GameObject& object, int index);
  // Marks the object or component destroyed now and queues its removal.
  static void MarkDestroyed(GameObject& object);
  static void MarkDestroyed(Component& component);
  // Sends OnDisable and OnDestroy and frees the target, if it is still there.
  static void Finalize(GameObject& object);
  static void Finalize(Component& component);
};

}  // namespace Engine
