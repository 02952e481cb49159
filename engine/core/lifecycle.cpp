/*
 * Drives the hooks of components and the structural changes of the object tree. The Send functions
 * guard each hook with flags on the component, so callers may offer a component repeatedly and the
 * hook still runs once per transition. Activity changes collect the affected subtree first, update
 * the flags and then send hooks. Destruction has two stages: MarkDestroyed makes things not alive
 * and queues them, and Finalize sends the last hooks and frees them.
 */
#include "engine/core/lifecycle.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

// The subtree whose activity follows `object`: the object, then each descendant reached
// through children whose own flag is on.
void CollectFollowing(GameObject& object, std::vector<GameObject*>& out) {
  // A child that is switched off stays inactive whatever its parent does, so its whole branch is
  // left out.
  out.push_back(&object);
  for (const auto& child : object.children())
    if (child->activeSelf()) CollectFollowing(*child, out);
}

// Unlike CollectFollowing, this includes inactive children, because destruction takes them too.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.children()) CollectSubtree(*child, out);
}

// Takes the object's owning pointer out of its parent's children or its scene's roots.
std::unique_ptr<GameObject> Detach(GameObject& object, std::vector<std::unique_ptr<GameObject>>& container) {
  // The object must be in the container: the result of the search is used unchecked.
  const auto it = std::find_if(container.begin(), container.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  container.erase(it);
  return owned;
}

}  // namespace

std::string Lifecycle::TypeName(const Component& component) { return TypeName(typeid(component)); }

std::string Lifecycle::TypeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter; on failure the
  // raw name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void Lifecycle::LogException(const Component& component, const char* hook, const char* what) {
  Debug::LogError("Exception in " + TypeName(component) + "." + hook + ": " + what);
}

void Lifecycle::SendAwake(Component& c) {
  if (c.awakened_ || !c.alive()) return;
  // The flag is set before the hook runs, so a hook that leads back here does not start a second
  // Awake.
  c.awakened_ = true;
  Guard(c, "Awake", [&] { c.Awake(); });
}

void Lifecycle::SendOnEnable(Component& c) {
  // OnEnable requires an earlier Awake, and the notified flag pairs each OnEnable with one
  // OnDisable.
  if (c.enableNotified_ || !c.alive() || !c.isActiveAndEnabled() || !c.awakened_) return;
  c.enableNotified_ = true;
  Runtime::Current().ComponentEnabled(c);
  Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::SendOnDisable(Component& c) {
  // A component that got no OnEnable gets no OnDisable. Being alive is not required, so destroyed
  // components are still told.
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  Runtime::Current().ComponentDisabled(c);
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::SendStart(Component& c) {
  // Start runs once in a component's life; disabling and enabling it again does not repeat it.
  if (c.started_ || !c.alive() || !c.isActiveAndEnabled()) return;
  c.started_ = true;
  Runtime::Current().ComponentStarted(c);
  Guard(c, "Start", [&] { c.Start(); });
}

void Lifecycle::RefreshActivity(GameObject& object) {
  // A root has no parent to ask, so belonging to a scene counts as an active parent.
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : object.scene_ != nullptr;
  const bool active = object.activeSelf_ && parentActive && object.alive();
  if (active == object.activeInHierarchy_) return;

  std::vector<GameObject*> changed;
  CollectFollowing(object, changed);
  // Every flag is updated before the first hook, so hooks see the whole subtree in its new state.
  for (GameObject* o : changed) o->activeInHierarchy_ = active;

  // Components are visited by index: a hook may add components to its object.
  if (active) {
    // All Awakes of the subtree come before its first OnEnable, so an OnEnable can rely on
    // components elsewhere in the subtree being awake. The flag is checked again because an
    // earlier hook may have switched the object off.
    for (GameObject* o : changed)
      for (std::size_t i = 0; i < o->components_.size(); ++i)
        if (o->activeInHierarchy_) SendAwake(*o->components_[i]);
    for (GameObject* o : changed)
      for (std::size_t i = 0; i < o->components_.size(); ++i) SendOnEnable(*o->components_[i]);
  } else {
    Runtime& runtime = Runtime::Current();
    for (GameObject* o : changed) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) SendOnDisable(*o->components_[i]);
      for (const auto& system : runtime.systems()) system->OnObjectDeactivated(*o);
    }
  }
}

void Lifecycle::Reparent(GameObject& object, GameObject* parent) {
  // The scene is found through the root, so it must be read before the parent link changes.
  Scene* scene = object.scene();
  auto& from = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  std::unique_ptr<GameObject> owned = Detach(object, from);
  object.parent_ = parent;
  if (parent) {
    // Keeps the rule that only roots hold a scene pointer.
    object.scene_ = nullptr;
    parent->children_.push_back(std::move(owned));
  } else {
    object.scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  // The world placement changes with the parent before any hook can look at it.
  object.transform().Changed();
  // Hooks run only if the move changes the activity, such as from an active parent to an inactive
  // one.
  RefreshActivity(object);
}

void Lifecycle::MoveToScene(GameObject& root, Scene& scene) {
  // Children belong to the scene of their root, so only a root can be moved.
  if (root.parent_ || root.scene_ == &scene) return;
  std::unique_ptr<GameObject> owned = Detach(root, root.scene_->roots_);
  root.scene_ = &scene;
  scene.roots_.push_back(std::move(owned));
}

void Lifecycle::MoveSibling(GameObject& object, int index) {
  auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  std::unique_ptr<GameObject> owned = Detach(object, siblings);
  // The object is already out of the list here: among three siblings an index of 5 is clamped to
  // 2, which is the end.
  const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + clamped, std::move(owned));
}

void Lifecycle::MarkDestroyed(GameObject& object) {
  if (!object.alive()) return;
  Runtime& runtime = Runtime::Current();
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    // The subtree stops being alive at once, so lookups such as GetComponent skip it while the
    // objects still exist.
    o->MarkDestroyed();
    for (const auto& c : o->components_) {
      if (!c->alive()) continue;
      c->Object::MarkDestroyed();
      for (const auto& system : runtime.systems()) system->OnDestroyMarked(*c);
    }
  }
  // Only the top object is queued; Finalize collects its subtree again.
  runtime.QueueDestroy(object, true);
}

void Lifecycle::MarkDestroyed(Component& component) {
  if (!component.alive()) return;
  // An object holds a raw pointer to its transform and hands it out as a reference, so the
  // transform must last as long as the object.
  if (dynamic_cast<Transform*>(&component)) {
    Debug::LogError("Destroying the transform component is not allowed");
    return;
  }
  Runtime& runtime = Runtime::Current();
  component.Object::MarkDestroyed();
  for (const auto& system : runtime.systems()) system->OnDestroyMarked(component);
  runtime.QueueDestroy(component, false);
}

void Lifecycle::Finalize(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // All OnDisable hooks of the subtree run before its first OnDestroy, while every object in it
  // still exists.
  for (GameObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) SendOnDisable(*o->components_[i]);
  for (GameObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // A component on an object that was never active had no Awake, so it gets no OnDestroy
      // either.
      if (c.awakened_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  // A hook may have moved the object; take it from wherever it is now.
  auto& container = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  // The returned owner is dropped immediately, which deletes the object with its components and
  // children.
  Detach(object, container);
}

void Lifecycle::Finalize(Component& component) {
  SendOnDisable(component);
  if (component.awakened_) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
  auto& list = component.gameObject_->components_;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const std::unique_ptr<Component>& p) { return p.get() == &component; });
  // Erasing the owning pointer deletes the component, so the reference must not be used after
  // this.
  if (it != list.end()) list.erase(it);
}

}  // namespace Engine
