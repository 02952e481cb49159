#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// An ordered list of code-bound calls taking the same arguments (calls bound from data files
// are PersistentCall lists kept beside it).
template <class... Args>
class Callback {
 public:
  using Function = std::function<void(const Args&...)>;

  void AddListener(Function function) { functions_.push_back(std::move(function)); }
  void RemoveAllListeners() { functions_.clear(); }
  int count() const { return static_cast<int>(functions_.size()); }

  // Calls each in order; a call added meanwhile waits for the next Invoke.
  void Invoke(const Args&... args) const {
    const std::size_t count = functions_.size();
    for (std::size_t i = 0; i < count && i < functions_.size(); ++i) functions_[i](args...);
  }

 private:
  std::vector<Function> functions_;
};

}  // namespace Engine
