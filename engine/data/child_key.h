#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace Engine {

// The keys of one value's children in error lines ("<key>/<name>", "<key>/<index>"), built in
// one buffer reused from child to child instead of a new string for every value read. The
// buffers come from a stack kept per thread, one for each depth of keys alive at once, which
// keeps its memory from one key to the next, so building keys allocates nothing once warm.
// Keys are local variables, so they end in the reverse order of their making.
class ChildKey {
 public:
  explicit ChildKey(const std::string& parent) : text_(Take()) {
    text_.assign(parent);
    text_ += '/';
    base_ = text_.size();
  }
  ~ChildKey() { --Buffers().depth; }
  ChildKey(const ChildKey&) = delete;
  ChildKey& operator=(const ChildKey&) = delete;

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
  struct Stack {
    std::deque<std::string> buffers;  // a deque: a buffer stays where it is as more are added
    std::size_t depth = 0;
  };
  static Stack& Buffers() {
    thread_local Stack stack;
    return stack;
  }
  static std::string& Take() {
    Stack& stack = Buffers();
    if (stack.depth == stack.buffers.size()) stack.buffers.emplace_back();
    return stack.buffers[stack.depth++];
  }

  std::string& text_;
  std::size_t base_ = 0;
};

}  // namespace Engine
