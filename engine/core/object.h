#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

// Shared by an object and every Ref to it; cleared the moment the object is destroyed.
struct ObjectHandle {
  bool alive = true;   // false once Destroy marks the object
  bool freed = false;  // true once its memory is released
};

// Base of scene objects and components: an identity and a liveness handle.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique within the process, increasing in creation order.
  std::uint64_t instanceId() const { return instanceId_; }
  // The id the next object made will get.
  static std::uint64_t nextInstanceId();
  // False from the moment Destroy marks the object.
  bool alive() const { return handle_->alive; }
  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

 protected:
  void MarkDestroyed() { handle_->alive = false; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  std::uint64_t instanceId_;
};

}  // namespace Engine
