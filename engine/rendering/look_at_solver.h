#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace Engine {

template <class T>
class Declaration;

// Turns the head of an animated rig toward a target, blended over the animation by `weight`.
class LookAtSolver final : public Behaviour {
 public:
  const Ref<Transform>& target() const { return target_; }
  void SetTarget(Ref<Transform> target) { target_ = std::move(target); }
  float weight() const { return weight_; }
  // Clamped to 0..1.
  void SetWeight(float weight) { weight_ = Mathf::Clamp01(weight); }
  // Out of line, with the declaration, so that the declaration is linked wherever the class is.
  ~LookAtSolver() override;

 private:
  static const Declaration<LookAtSolver> declaration_;

  Ref<Transform> target_;
  float weight_ = 1.0f;
};

}  // namespace Engine
