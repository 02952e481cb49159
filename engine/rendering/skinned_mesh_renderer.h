#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/rendering/figure.h"
#include "engine/rendering/renderer.h"

namespace Engine {

// Draws a character's body from the bones of its animated rig (under `rootBone`) as the solids
// of its figure, in its materials' colours. With `turnWith` set (a model that turns as a whole,
// such as a boss's facing), the figure is drawn turned about this object's place as that object
// is turned against its parent; the bones themselves stay where they are.
class SkinnedMeshRenderer final : public Renderer {
 public:
  // A limb of the figure with the bones it lies along; `to` is null when the limb ends at its
  // own `end` point.
  struct Limb {
    const FigureLimb* shape;
    Ref<Transform> from;
    Ref<Transform> to;
  };

  const Figure* figure() const { return figure_; }
  void SetFigure(const Figure* figure);
  Transform* rootBone() const { return rootBone_.get(); }
  void SetRootBone(Transform* bone);
  Transform* turnWith() const { return turnWith_.get(); }
  void SetTurnWith(Transform* model) { turnWith_ = model; }
  // The figure's limbs whose bones the rig has, found on first use; a bone the rig lacks leaves
  // its limb out.
  const std::vector<Limb>& limbs() const;
  // Out of line, with the declaration, so that the declaration is linked wherever the class is.
  ~SkinnedMeshRenderer() override;

 private:
  static const Declaration<SkinnedMeshRenderer> declaration_;

  const Figure* figure_ = nullptr;
  Ref<Transform> rootBone_;
  Ref<Transform> turnWith_;
  mutable std::vector<Limb> limbs_;
  mutable bool limbsFound_ = false;
};

}  // namespace Engine
