#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/rendering/figure.h"
#include "engine/rendering/renderer.h"

namespace Engine {

// Draws a character's body from the bones of its animated rig (under `rootBone`) as the solids
// of its figure, in its materials' colours.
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
  // The figure's limbs whose bones the rig has, found on first use; a bone the rig lacks leaves
  // its limb out.
  const std::vector<Limb>& limbs() const;
  // Out of line, with the declaration, so that the declaration is linked wherever the class is.
  ~SkinnedMeshRenderer() override;

 private:
  static const Declaration<SkinnedMeshRenderer> declaration_;

  const Figure* figure_ = nullptr;
  Ref<Transform> rootBone_;
  mutable std::vector<Limb> limbs_;
  mutable bool limbsFound_ = false;
};

}  // namespace Engine
