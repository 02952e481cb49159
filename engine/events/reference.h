#pragma once

#include <string>
#include <utility>

#include "engine/diagnostics/debug.h"
#include "engine/events/variable.h"

namespace Engine {

// A field that reads either a constant of its own or a shared variable. Without a variable to
// use, reads give the default value with an error line, and writes are dropped.
template <class T, class V = Variable<T>>
class Reference {
 public:
  Reference() = default;
  // A constant.
  explicit Reference(T value) : useConstant_(true), constant_(std::move(value)) {}
  explicit Reference(V* variable) : variable_(variable) {}

  bool useConstant() const { return useConstant_; }
  void SetUseConstant(bool value) { useConstant_ = value; }
  const T& constant() const { return constant_; }
  void SetConstant(T value) { constant_ = std::move(value); }
  V* variable() const { return variable_; }
  void SetVariable(V* variable) { variable_ = variable; }

  T value() const {
    if (useConstant_) return constant_;
    if (variable_) return variable_->value();
    Debug::LogError("A reference without a variable was read");
    return T{};
  }
  void SetValue(T value) {
    if (useConstant_) {
      constant_ = std::move(value);
    } else if (variable_) {
      variable_->SetValue(std::move(value));
    } else {
      Debug::LogError("A reference without a variable was written");
    }
  }

 private:
  bool useConstant_ = false;
  T constant_{};
  V* variable_ = nullptr;
};

using BoolReference = Reference<bool>;
using IntReference = Reference<int>;

}  // namespace Engine
