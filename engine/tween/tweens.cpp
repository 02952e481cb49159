/*
 * Builds tweens out of three parts: a getter for the start value, a setter, and a blend between
 * start and end. The public functions choose these parts and pass them to Make, which wraps them
 * in a capture and adds it to the TweenSystem. Transform properties go through OnTransform first,
 * which replaces the reference with a handle. Nothing is read or written until the tween first
 * applies progress.
 */
#include "engine/tween/tweens.h"

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween_system.h"

namespace Engine::Tweens {
namespace {

// A tween from the value read at its first advance to `to`, blended by `blend`, which is given
// eased progress that may leave 0..1 (back eases).
template <class V, class Blend>
Tween Make(std::function<V()> getter, std::function<void(V)> setter, V to, float duration, const Object* target,
           Blend blend) {
  // Works in two stages: the outer function runs once and reads the start value, and the function
  // it returns keeps that value and is called for each later step. A change made to the property
  // between starting the tween and its first movement is therefore respected.
  auto capture = [getter = std::move(getter), setter = std::move(setter), to, blend]() -> std::function<void(float)> {
    const V from = getter();
    return [setter, from, to, blend](float k) { setter(blend(from, to, k)); };
  };
  // The tween joins the system of whichever runtime is current at this call.
  return Runtime::Current().GetSystem<TweenSystem>().Add(std::move(capture), duration, target);
}

template <class V>
V LerpUnclamped(V from, V to, float k) {
  // There is no clamp, so from 10 to 20 with k at 1.1 gives 21.
  return from + (to - from) * k;
}

Color LerpColor(Color from, Color to, float k) {
  // Alpha is blended like the other channels, and an overshooting k can take a channel outside the
  // range of its two ends.
  return {Mathf::LerpUnclamped(from.r, to.r, k), Mathf::LerpUnclamped(from.g, to.g, k),
          Mathf::LerpUnclamped(from.b, to.b, k), Mathf::LerpUnclamped(from.a, to.a, k)};
}

// A transform property; the transform is read through a handle that the tween checks first.
template <class V, class Blend>
Tween OnTransform(Transform& target, V (Transform::*get)() const, void (Transform::*set)(V), V to, float duration,
                  Blend blend) {
  const Ref<Transform> ref(&target);
  // Both lambdas dereference the handle without a test of their own. Passing &target as the
  // tween's object is what makes the core check that it is alive before it calls them.
  return Make<V>([ref, get] { return ((*ref).*get)(); }, [ref, set](V v) { ((*ref).*set)(v); }, to, duration,
                 &target, blend);
}

}  // namespace

Tween Move(Transform& target, Vector3 to, float duration) {
  return OnTransform(target, &Transform::position, &Transform::SetPosition, to, duration, LerpUnclamped<Vector3>);
}

Tween LocalMove(Transform& target, Vector3 to, float duration) {
  return OnTransform(target, &Transform::localPosition, &Transform::SetLocalPosition, to, duration,
                     LerpUnclamped<Vector3>);
}

Tween Rotate(Transform& target, Vector3 eulerAngles, float duration) {
  // The angles become a single orientation, so extra full turns are lost: 450 degrees about one
  // axis ends where 90 does.
  return RotateQuaternion(target, Quaternion::Euler(eulerAngles), duration);
}

Tween LocalRotate(Transform& target, Vector3 eulerAngles, float duration) {
  return LocalRotateQuaternion(target, Quaternion::Euler(eulerAngles), duration);
}

Tween RotateQuaternion(Transform& target, Quaternion to, float duration) {
  return OnTransform(target, &Transform::rotation, &Transform::SetRotation, to, duration, Quaternion::SlerpUnclamped);
}

Tween LocalRotateQuaternion(Transform& target, Quaternion to, float duration) {
  return OnTransform(target, &Transform::localRotation, &Transform::SetLocalRotation, to, duration,
                     Quaternion::SlerpUnclamped);
}

Tween Scale(Transform& target, Vector3 to, float duration) {
  return OnTransform(target, &Transform::localScale, &Transform::SetLocalScale, to, duration, LerpUnclamped<Vector3>);
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
         const Object* target) {
  return Make<float>(std::move(getter), std::move(setter), to, duration, target, Mathf::LerpUnclamped);
}

Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
         const Object* target) {
  return Make<Vector2>(std::move(getter), std::move(setter), to, duration, target, LerpUnclamped<Vector2>);
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration,
         const Object* target) {
  return Make<Vector3>(std::move(getter), std::move(setter), to, duration, target, LerpUnclamped<Vector3>);
}

Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
         const Object* target) {
  return Make<Color>(std::move(getter), std::move(setter), to, duration, target, LerpColor);
}

Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration,
           const Object* target) {
  // Only alpha has a captured start. The setter reads the colour afresh at each step, so changes
  // made to red, green or blue while the fade runs are kept.
  return Make<float>([getter] { return getter().a; },
                     [getter, setter](float a) { setter(getter().WithAlpha(a)); }, alpha, duration, target,
                     Mathf::LerpUnclamped);
}

}  // namespace Engine::Tweens
