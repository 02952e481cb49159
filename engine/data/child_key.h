#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The keys of one value's children in error lines ("<key>/<name>", "<key>/<index>"), built in
// one buffer reused from child to child instead of a new string for every value read.
class ChildKey {
 public:
  explicit ChildKey(const std::string& parent) : text_(parent) {
    text_ += '/';
    base_ = text_.size();
  }

  const std::string& At(std::string_view name) {
    text_.resize(base_);
    text_ += name;
    return text_;
  }
  const std::string& At(std::size_t index) {
    text_.resize(base_);
    text_ += std::to_string(index);
    return text_;
  }

 private:
  std::string text_;
  std::size_t base_ = 0;
};

}  // namespace Engine
