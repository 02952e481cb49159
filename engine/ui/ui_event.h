#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/diagnostics/debug.h"

namespace Engine {

// A list of callbacks raised by a widget (a click, a new value). Data-bound calls (appended
// by the data layer from scene files) run first, in their order, then listeners added by code,
// in theirs. The list is copied when raised: a listener added during a raise waits for the
// next one, one removed during it still runs. An exception escaping a callback is logged and
// the others still run.
template <class... Args>
class UiEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = std::size_t;

  ListenerId AddListener(Callback callback) {
    listeners_.push_back({++lastId_, std::move(callback)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  // Removes the listeners added by code; data-bound calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  void AddDataBoundCall(Callback callback) { dataBound_.push_back(std::move(callback)); }
  std::size_t listenerCount() const { return listeners_.size(); }
  std::size_t dataBoundCallCount() const { return dataBound_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Callback> bound = dataBound_;
    const std::vector<Entry> listeners = listeners_;
    for (const Callback& callback : bound) Call(callback, args...);
    for (const Entry& entry : listeners) Call(entry.callback, args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Callback callback;
  };

  static void Call(const Callback& callback, Args... args) {
    try {
      callback(args...);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in a user interface listener: ") + e.what());
    }
  }

  std::vector<Callback> dataBound_;
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace Engine
