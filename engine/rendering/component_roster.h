#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/lifecycle.h"
#include "engine/core/ref.h"

namespace Engine {

// The components of one kind that an engine system drives, in the order they joined.
// Members join on Awake and leave on OnDestroy; visiting tolerates joins and leaves.
template <class T>
class ComponentRoster {
 public:
  void Add(T& member) { members_.push_back(&member); }
  void Remove(const T& member) { std::erase(members_, &member); }
  const std::vector<T*>& members() const { return members_; }

  // Calls visit(T&) for every member that has started and is active and enabled. Members that
  // join meanwhile wait for the next visit; members destroyed meanwhile are skipped.
  template <class Visit>
  void ForEachLive(Visit&& visit) const {
    const std::vector<Ref<T>> snapshot(members_.begin(), members_.end());
    for (const Ref<T>& member : snapshot)
      if (T* live = member.get(); live && Lifecycle::IsLive(*live)) visit(*live);
  }

  // The same for every member active and enabled, whether or not it has started.
  template <class Visit>
  void ForEachActive(Visit&& visit) const {
    const std::vector<Ref<T>> snapshot(members_.begin(), members_.end());
    for (const Ref<T>& member : snapshot)
      if (T* active = member.get(); active && active->isActiveAndEnabled()) visit(*active);
  }

 private:
  std::vector<T*> members_;
};

}  // namespace Engine
