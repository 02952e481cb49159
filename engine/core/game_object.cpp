/*
 * Builds scene objects and links them into the ownership tree, under a parent or among a scene's
 * roots. Attach and SetActive hand over to Lifecycle, which decides which hooks run.
 */
#include "engine/core/game_object.h"

#include "engine/core/lifecycle.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  // The transform goes in directly, without Attach, so it is the first component and gets no Awake
  // or OnEnable here.
  std::unique_ptr<Transform> transform(new Transform());
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Runtime& runtime = Runtime::Current();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  if (parent) {
    // A new child takes its parent's activity, so one created under an inactive object starts
    // inactive in the hierarchy although its own flag is on.
    object->parent_ = &parent->gameObject();
    object->parent_->children_.push_back(std::move(owned));
    object->activeInHierarchy_ = object->parent_->activeInHierarchy_;
  } else {
    Scene& scene = runtime.activeScene();
    object->scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
    object->activeInHierarchy_ = true;
  }
  return object;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A layer must be in 0..31, got " + std::to_string(layer));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool value) {
  if (value == activeSelf_ || !alive()) return;
  activeSelf_ = value;
  // Under an inactive parent only the object's own flag changes: the activity in the hierarchy
  // stays the same and no hook runs.
  Lifecycle::RefreshActivity(*this);
}

Scene* GameObject::scene() const {
  // Only roots hold a scene pointer, so the walk has to end at the root.
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  Runtime::Current().Register(c);
  // On an inactive object both hooks wait until RefreshActivity finds it active. The reference
  // stays valid even if a hook adds components, since the list holds pointers.
  if (activeInHierarchy_) {
    Lifecycle::SendAwake(c);
    Lifecycle::SendOnEnable(c);
  }
}

}  // namespace Engine
