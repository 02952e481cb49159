#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/lifecycle.h"
#include "engine/core/object_functions.h"
#include "engine/core/ref.h"

namespace Korvo {

// Base of the app-wide services: one live instance per class, found or made on demand, kept
// across scene loads when dontDestroyOnLoad is set. A later duplicate destroys its own object.
template <class T>
class SingletonComponent : public Engine::Behaviour {
 public:
  // The registered instance; else the first active one in the loaded scenes; else a new one
  // on a new object named after the class.
  static T* Instance();
  static bool IsInstanceExisting() { return instanceExisting_; }

  bool dontDestroyOnLoad = true;

 protected:
  void Awake() override;
  void OnDestroy() override { instanceExisting_ = false; }

 private:
  void KeepIfFlagged() {
    if (dontDestroyOnLoad) Engine::DontDestroyOnLoad(&gameObject());
  }

  static inline Engine::Ref<T> instance_;
  static inline bool instanceExisting_ = false;
};

template <class T>
T* SingletonComponent<T>::Instance() {
  if (T* registered = instance_.get()) return registered;
  if (T* found = Engine::FindObjectOfType<T>()) {
    instance_ = found;
  } else {
    std::string name = Engine::Lifecycle::TypeName(typeid(T));
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    Engine::GameObject::Create(name)->AddComponent<T>();
  }
  T* instance = instance_.get();
  if (instance) instance->KeepIfFlagged();
  return instance;
}

template <class T>
void SingletonComponent<T>::Awake() {
  if (T* registered = instance_.get()) {
    if (registered != this) Engine::Destroy(&gameObject());
    return;
  }
  instance_ = static_cast<T*>(this);
  instanceExisting_ = true;
  KeepIfFlagged();
}

}  // namespace Korvo
