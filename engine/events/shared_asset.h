#pragma once

#include <string>
#include <utility>

namespace Engine {

// Base of the shared variable and event assets: plain objects that live for the process and
// are held by pointer, named as in the data files.
class SharedAsset {
 public:
  explicit SharedAsset(std::string name) : name_(std::move(name)) {}
  SharedAsset(const SharedAsset&) = delete;
  SharedAsset& operator=(const SharedAsset&) = delete;
  virtual ~SharedAsset() = default;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace Engine
