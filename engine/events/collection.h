/*
 * Wraps a vector in a named asset that can't be copied, so components holding a pointer to one
 * list see the same items in the same order. As with a plain vector, adding or removing may
 * invalidate iterators and references taken from it, so don't change the list while looping over
 * it.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/shared_asset.h"

namespace Engine {

// A shared ordered list asset; duplicates are allowed.
template <class T>
class Collection : public SharedAsset {
 public:
  using SharedAsset::SharedAsset;

  void Add(T item) { items_.push_back(std::move(item)); }
  // Removes the first equal item; false when there is none.
  bool Remove(const T& item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    // Later items move down a place: removing 3 from 3, 1, 3 leaves 1, 3.
    items_.erase(it);
    return true;
  }
  void Clear() { items_.clear(); }
  bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // A negative index becomes a huge unsigned one, so it throws std::out_of_range just as one past
  // the end does.
  const T& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  const std::vector<T>& items() const { return items_; }
  void SetItems(std::vector<T> items) { items_ = std::move(items); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

using IntCollection = Collection<int>;

}  // namespace Engine
