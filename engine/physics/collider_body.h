#pragma once

namespace Engine {

class Collider;
class Rigidbody;

// A live collider and the body it belongs to (its nearest Rigidbody, or null), found once per
// physics step and shared by the parts of the step; `simulated` when that body is a live one.
struct ColliderBody {
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
  bool simulated = false;
};

}  // namespace Engine
