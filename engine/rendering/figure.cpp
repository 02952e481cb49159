/*
 * Ties the names used in figure files to the members of FigureLimb and Figure and to the values of
 * FigureShape.
 */
#include "engine/rendering/figure.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

const EnumDeclaration<FigureShape> shapeDeclaration("FigureShape", {{"Capsule", FigureShape::Capsule}, {"Box", FigureShape::Box}});

// The strings are the file format: changing one breaks existing files, while a member can be
// renamed freely. Within this file the declarations are initialised in order, shape, limb, then
// figure.
const Declaration<FigureLimb> limbDeclaration = Declaration<FigureLimb>("FigureLimb")
                                                    .Field("bone", &FigureLimb::bone)
                                                    .Field("to", &FigureLimb::to)
                                                    .Field("end", &FigureLimb::end)
                                                    .Field("shape", &FigureLimb::shape)
                                                    .Field("radius", &FigureLimb::radius)
                                                    .Field("depth", &FigureLimb::depth)
                                                    .Field("material", &FigureLimb::material)
                                                    .Field("tint", &FigureLimb::tint);

}  // namespace

// A static member, because a pointer to the private limbs_ can only be formed with access to the
// class.
const Declaration<Figure> Figure::declaration_ = Declaration<Figure>("Figure").Field("limbs", &Figure::limbs_);

}  // namespace Engine
