#pragma once

#include "engine/core/ref.h"

namespace Korvo {

// The static Instance of a play-scene manager. Some managers let the newest one win, others
// keep the first one while it lives; a destroyed instance reads as empty.
template <class T>
class SceneInstance {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  static void RegisterNewest(T* self) { instance_ = self; }
  static void RegisterIfEmpty(T* self) {
    if (!instance_) instance_ = self;
  }

 private:
  static inline Engine::Ref<T> instance_;
};

}  // namespace Korvo
