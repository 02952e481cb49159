#include "engine/rendering/skinned_mesh_renderer.h"

#include "engine/animation/bone_name.h"
#include "engine/core/game_object.h"
#include "engine/data/declaration.h"

namespace Engine {
namespace {

// The first transform at or under `root`, depth first, that names the bone.
Transform* FindBone(Transform& root, const std::string& name) {
  if (NamesBone(root.gameObject().name(), name)) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (Transform* found = FindBone(*root.GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace

// Files name the figure asset by path and the rig's root bone and the turning model by reference.
const Declaration<SkinnedMeshRenderer> SkinnedMeshRenderer::declaration_ =
    Declaration<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Base<Renderer>()
        .Field("figure", &SkinnedMeshRenderer::figure_)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone_)
        .Field("turnWith", &SkinnedMeshRenderer::turnWith_);

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetFigure(const Figure* figure) {
  figure_ = figure;
  limbsFound_ = false;
}

void SkinnedMeshRenderer::SetRootBone(Transform* bone) {
  rootBone_ = bone;
  limbsFound_ = false;
}

const std::vector<SkinnedMeshRenderer::Limb>& SkinnedMeshRenderer::limbs() const {
  if (limbsFound_) return limbs_;
  limbsFound_ = true;
  limbs_.clear();
  if (!figure_ || !rootBone_) return limbs_;
  for (const FigureLimb& limb : figure_->limbs()) {
    Transform* from = FindBone(*rootBone_, limb.bone);
    Transform* to = limb.to.empty() ? nullptr : FindBone(*rootBone_, limb.to);
    if (from && (to || limb.to.empty())) limbs_.push_back({&limb, from, to});
  }
  return limbs_;
}

}  // namespace Engine
