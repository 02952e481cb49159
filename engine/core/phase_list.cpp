/*
 * Keeps component pointers sorted by instance id, so lookups, joins and leaves all start from a
 * binary search. Each real change bumps edits_, which tells a running ForEach that its index may
 * be stale and the next member must be found by id.
 */
#include "engine/core/phase_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace Engine {
namespace {

bool Before(const Component* member, std::uint64_t instanceId) { return member->instanceId() < instanceId; }

}  // namespace

std::uint64_t PhaseList::IdOf(const Component& component) { return component.instanceId(); }

std::size_t PhaseList::After(std::uint64_t instanceId) const {
  // With ids 3, 5 and 9, After(5) is index 2; once 5 has left it is index 1, still the 9.
  return static_cast<std::size_t>(
      std::lower_bound(members_.begin(), members_.end(), instanceId + 1, Before) - members_.begin());
}

bool PhaseList::Contains(const Component& component) const {
  const auto it = std::lower_bound(members_.begin(), members_.end(), component.instanceId(), Before);
  return it != members_.end() && *it == &component;
}

void PhaseList::Add(Component& component) {
  const auto it = std::lower_bound(members_.begin(), members_.end(), component.instanceId(), Before);
  if (it != members_.end() && *it == &component) return;
  members_.insert(it, &component);
  ++edits_;
}

void PhaseList::Remove(const Component& component) {
  const auto it = std::lower_bound(members_.begin(), members_.end(), component.instanceId(), Before);
  if (it == members_.end() || *it != &component) return;
  members_.erase(it);
  ++edits_;
}

}  // namespace Engine
