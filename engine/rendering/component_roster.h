#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/lifecycle.h"

namespace Engine {

// The components of one kind that an engine system drives, in the order they joined.
// Members join on Awake and leave on OnDestroy; visiting tolerates joins and leaves.
template <class T>
class ComponentRoster {
 public:
  void Add(T& member) { members_.push_back(&member); }
  void Remove(const T& member) {
    std::erase(members_, &member);
    // A visit under way skips it from here on (it may be freed before the visit gets there).
    for (std::vector<T*>* pass : passes_) std::replace(pass->begin(), pass->end(), const_cast<T*>(&member), static_cast<T*>(nullptr));
  }
  const std::vector<T*>& members() const { return members_; }

  // Calls visit(T&) for every member that has started and is active and enabled. Members that
  // join meanwhile wait for the next visit; members destroyed meanwhile are skipped.
  template <class Visit>
  void ForEachLive(Visit&& visit) const {
    Walk([](const T& member) { return Lifecycle::IsLive(member); }, visit);
  }

  // The same for every member active and enabled, whether or not it has started.
  template <class Visit>
  void ForEachActive(Visit&& visit) const {
    Walk([](const T& member) { return member.alive() && member.isActiveAndEnabled(); }, visit);
  }

 private:
  // The members as a visit began, in a buffer kept between visits; Remove clears the entry of
  // a member that leaves meanwhile, in every visit under way (visits may nest).
  class Pass {
   public:
    explicit Pass(const ComponentRoster& roster) : roster_(roster) {
      members.swap(roster_.spare_);
      members.assign(roster_.members_.begin(), roster_.members_.end());
      roster_.passes_.push_back(&members);
    }
    ~Pass() {
      roster_.passes_.pop_back();
      if (members.capacity() > roster_.spare_.capacity()) roster_.spare_.swap(members);
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    std::vector<T*> members;

   private:
    const ComponentRoster& roster_;
  };

  template <class Test, class Visit>
  void Walk(Test&& test, Visit& visit) const {
    Pass pass(*this);
    for (std::size_t i = 0; i < pass.members.size(); ++i)
      if (T* member = pass.members[i]; member && test(*member)) visit(*member);
  }

  std::vector<T*> members_;
  mutable std::vector<T*> spare_;
  mutable std::vector<std::vector<T*>*> passes_;
};

}  // namespace Engine
