/*
 * Declares a line's file properties and guards access to its points by index. SetPosition and
 * GetPosition both go through InRange, so a bad index costs a warning and never touches the
 * vector.
 */
#include "engine/rendering/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

const Declaration<LineRenderer> declaration =
    Declaration<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
        .Property("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace)
        .Property("startWidth", &LineRenderer::startWidth, &LineRenderer::SetStartWidth)
        .Property("endWidth", &LineRenderer::endWidth, &LineRenderer::SetEndWidth);

}  // namespace

// Growing keeps the points already set and shrinking drops the last ones. The clamp comes before
// the cast, since -1 as a size_t would be a huge count.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

// With 3 positions, indices 0 to 2 pass, while -1 and 3 log a warning that names the object and
// the operation.
bool LineRenderer::InRange(int index, const char* operation) const {
  if (index >= 0 && index < positionCount()) return true;
  Debug::LogWarning(std::string("LineRenderer on \"") + gameObject().name() + "\": " + operation + " index " +
                    std::to_string(index) + " is out of range (" + std::to_string(positionCount()) + " positions)");
  return false;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (InRange(index, "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return InRange(index, "GetPosition") ? positions_[static_cast<std::size_t>(index)] : Vector3::zero();
}

}  // namespace Engine
