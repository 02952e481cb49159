/*
 * Describes the pieces of a sprite to the data layer, so that they can be filled from data by
 * name. There is no drawing or checking of values here.
 */
#include "engine/ui/shape_part.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// The names stand for the kinds in data, so renaming one affects data that already uses it.
const EnumDeclaration<ShapeKind> kindDeclaration("ShapeKind", {{"Rect", ShapeKind::Rect},
                                                               {"RoundRect", ShapeKind::RoundRect},
                                                               {"Ellipse", ShapeKind::Ellipse},
                                                               {"Ring", ShapeKind::Ring},
                                                               {"Polygon", ShapeKind::Polygon},
                                                               {"Line", ShapeKind::Line},
                                                               {"Text", ShapeKind::Text}});

// One struct serves all the kinds, so the whole set of fields is declared whatever the kind; a
// part that leaves some out of its data can rely on the defaults in the struct.
const Declaration<ShapePart> partDeclaration = Declaration<ShapePart>("ShapePart")
                                                   .Field("kind", &ShapePart::kind)
                                                   .Field("points", &ShapePart::points)
                                                   .Field("color", &ShapePart::color)
                                                   .Field("radius", &ShapePart::radius)
                                                   .Field("width", &ShapePart::width)
                                                   .Field("text", &ShapePart::text)
                                                   .Field("size", &ShapePart::size);

}  // namespace
}  // namespace Engine
