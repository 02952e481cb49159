#include "engine/rendering/skinned_mesh_renderer.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

const Declaration<SkinnedMeshRenderer> declaration = Declaration<SkinnedMeshRenderer>("SkinnedMeshRenderer").Base<Renderer>();

}  // namespace

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

}  // namespace Engine
