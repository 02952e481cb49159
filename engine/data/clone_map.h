#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class Object;

// While a tree is copied: each original object and component to its copy, so references into
// the copied tree can be moved to the copies. Each original is added once; the pairs are kept
// in one array, sorted at the first lookup after an addition.
class CloneMap {
 public:
  void Add(const Object& original, Object& copy) {
    copies_.emplace_back(&original, &copy);
    sorted_ = false;
  }
  // The copy of `original`, or `original` itself when it lies outside the copied tree.
  Object* Map(Object* original) const {
    Object* copy = Find(original);
    return copy ? copy : original;
  }
  Object* Find(const Object* original) const {
    if (!sorted_) {
      std::sort(copies_.begin(), copies_.end(),
                [](const Pair& a, const Pair& b) { return std::less<const Object*>()(a.first, b.first); });
      sorted_ = true;
    }
    const auto it = std::lower_bound(copies_.begin(), copies_.end(), original,
                                     [](const Pair& pair, const Object* key) { return std::less<const Object*>()(pair.first, key); });
    return it != copies_.end() && it->first == original ? it->second : nullptr;
  }

 private:
  using Pair = std::pair<const Object*, Object*>;
  mutable std::vector<Pair> copies_;
  mutable bool sorted_ = true;
};

}  // namespace Engine
