/*
 * Declares MeshRenderer with nothing beyond its Renderer base, as it adds no data of its own.
 */
#include "engine/rendering/mesh_renderer.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

const Declaration<MeshRenderer> declaration = Declaration<MeshRenderer>("MeshRenderer").Base<Renderer>();

}  // namespace

MeshRenderer::~MeshRenderer() = default;

}  // namespace Engine
