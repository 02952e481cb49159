/*
 * Numbers concrete component types in the order they are first asked about, caching the number in
 * each component.
 */
#include "engine/core/type_match.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/component.h"

namespace Engine {

std::size_t TypeMatch::NumberOf(const Component& component) {
  if (component.typeNumber_ == 0) {
    static std::unordered_map<std::type_index, std::size_t> numbers;
    // Stored numbers start at 1, leaving 0 for "not asked yet".
    const auto [it, made] = numbers.try_emplace(std::type_index(typeid(component)), numbers.size() + 1);
    component.typeNumber_ = it->second;
  }
  return component.typeNumber_ - 1;
}

}  // namespace Engine
