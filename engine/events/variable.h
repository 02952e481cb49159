/*
 * Keeps one value in a named asset that can't be copied, so holders of its pointer read the latest
 * write. Nobody is told of a change; a reader has to ask again.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/events/shared_asset.h"

namespace Engine {

// A shared value asset. Writing it has no side effect.
template <class T>
class Variable : public SharedAsset {
 public:
  Variable() = default;
  explicit Variable(std::string name, T initial = T{}) : SharedAsset(std::move(name)), value_(std::move(initial)) {}

  // Refers to the live value, so later writes show through it; copy it to keep the old one.
  const T& value() const { return value_; }
  void SetValue(T value) { value_ = std::move(value); }

 private:
  T value_{};
};

using BoolVariable = Variable<bool>;
using IntVariable = Variable<int>;
using FloatVariable = Variable<float>;
using StringVariable = Variable<std::string>;

}  // namespace Engine
