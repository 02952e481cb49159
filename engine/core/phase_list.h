#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// Components in creation order that one phase of the frame visits (those waiting for Start,
// or those live with an Update, FixedUpdate or LateUpdate), kept as they come and go so a
// pass costs what is in the list, not what exists. A pass tolerates joins and leaves made by
// the callbacks it runs: a member reached after them is visited, one behind the pass is not.
class PhaseList {
 public:
  bool Contains(const Component& component) const;
  // Nothing happens when the component is already in (or, for Remove, not in) the list.
  void Add(Component& component);
  void Remove(const Component& component);
  std::size_t size() const { return members_.size(); }

  // Calls visit(Component&) for each member in creation order whose instance id is below
  // `idBound`, reached as the list stands when the pass gets there.
  template <class Visit>
  void ForEach(Visit&& visit, std::uint64_t idBound = UINT64_MAX);

 private:
  // The first member made after the given instance id.
  std::size_t After(std::uint64_t instanceId) const;
  static std::uint64_t IdOf(const Component& component);

  std::vector<Component*> members_;
  std::uint64_t edits_ = 0;
};

template <class Visit>
void PhaseList::ForEach(Visit&& visit, std::uint64_t idBound) {
  std::size_t i = 0;
  while (i < members_.size()) {
    Component& member = *members_[i];
    const std::uint64_t id = IdOf(member);
    if (id >= idBound) return;
    const std::uint64_t editsBefore = edits_;
    visit(member);
    // The callback may have changed the list (and freed the member): find the next by id.
    i = edits_ == editsBefore ? i + 1 : After(id);
  }
}

}  // namespace Engine
