#pragma once

#include <unordered_map>

namespace Engine {

class Object;

// While a tree is copied: each original object and component to its copy, so references into
// the copied tree can be moved to the copies.
class CloneMap {
 public:
  void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }
  // The copy of `original`, or `original` itself when it lies outside the copied tree.
  Object* Map(Object* original) const {
    const auto it = copies_.find(original);
    return it == copies_.end() ? original : it->second;
  }
  Object* Find(const Object* original) const {
    const auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace Engine
