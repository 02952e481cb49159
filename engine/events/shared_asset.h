#pragma once

#include <string>
#include <utility>

namespace Engine {

// Base of the shared variable and event assets: plain objects that live for the process and
// are held by pointer, named after their data file.
class SharedAsset {
 public:
  SharedAsset() = default;
  explicit SharedAsset(std::string name) : name_(std::move(name)) {}
  SharedAsset(const SharedAsset&) = delete;
  SharedAsset& operator=(const SharedAsset&) = delete;
  virtual ~SharedAsset() = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

}  // namespace Engine
