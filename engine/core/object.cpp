#include "engine/core/object.h"

namespace Engine {
namespace {
std::uint64_t nextId = 1;
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), instanceId_(nextId++) {}

std::uint64_t Object::nextInstanceId() { return nextId; }

Object::~Object() {
  handle_->alive = false;
  handle_->freed = true;
}

}  // namespace Engine
