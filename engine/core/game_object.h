#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_match.h"
#include "engine/core/object.h"

namespace Engine {

class Scene;
class Transform;

// A scene object: a name, tag, layer, active flag, a transform and ordered components.
// Objects are owned by their parent, or by their scene when they are roots.
class GameObject final : public Object {
 public:
  // Creates an active object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Awake and OnEnable, or OnDisable, run for the subtree whose activity changes.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  // The scene of the object's root.
  Scene* scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  // Live components only; derived types match.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth-first pre-order over the subtree. The object itself is always searched; a descendant
  // whose own flag is off is skipped with its subtree unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The object itself, then each ancestor, whatever their activity.
  template <class T>
  T* GetComponentInParent() const;

  // Makes room for `components` components (the transform included) and `children` children,
  // for code that builds a tree whose size it knows.
  void Reserve(std::size_t components, std::size_t children) {
    components_.reserve(components);
    children_.reserve(children);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Runtime;
  friend class Lifecycle;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class T, class Visit>
  bool VisitSubtree(bool includeInactive, Visit&& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (c->alive())
      if (T* t = TypeMatch::As<T>(*c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (c->alive())
      if (T* t = TypeMatch::As<T>(*c)) out.push_back(t);
  return out;
}

// Calls visit(T*) for each match in pre-order; stops when visit returns true.
template <class T, class Visit>
bool GameObject::VisitSubtree(bool includeInactive, Visit&& visit) const {
  if (!alive()) return false;
  for (const auto& c : components_)
    if (c->alive())
      if (T* t = TypeMatch::As<T>(*c))
        if (visit(t)) return true;
  for (const auto& child : children_)
    if (includeInactive || child->activeSelf_)
      if (child->VisitSubtree<T>(includeInactive, visit)) return true;
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree<T>(includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitSubtree<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace Engine
