#include "engine/core/object.h"

namespace Engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextInstanceId++) {}

Object::~Object() {
  handle_->alive = false;
  handle_->freed = true;
}

}  // namespace Engine
