#pragma once

#include <functional>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace Engine {

class Object;
class Transform;

// Starting tweens. Transform targets are held by handle: a destroyed transform ends its tween
// silently. Starting a tween never kills another on the same target.
namespace Tweens {

Tween Move(Transform& target, Vector3 to, float duration);
Tween LocalMove(Transform& target, Vector3 to, float duration);
// To Euler angles, the shortest way.
Tween Rotate(Transform& target, Vector3 eulerAngles, float duration);
Tween LocalRotate(Transform& target, Vector3 eulerAngles, float duration);
Tween RotateQuaternion(Transform& target, Quaternion to, float duration);
Tween LocalRotateQuaternion(Transform& target, Quaternion to, float duration);
Tween Scale(Transform& target, Vector3 to, float duration);

// Any value through a getter and a setter. With a `target`, the tween ends silently once that
// object or component is destroyed.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
         const Object* target = nullptr);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration,
         const Object* target = nullptr);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
         const Object* target = nullptr);
// A colour's alpha alone.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration,
           const Object* target = nullptr);

}  // namespace Tweens
}  // namespace Engine
