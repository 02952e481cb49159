/*
 * Declares the outline's modes by name and its three settings as properties.
 */
#include "engine/rendering/outline.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

const EnumDeclaration<OutlineMode> modeDeclaration("OutlineMode", {{"OutlineAll", OutlineMode::OutlineAll},
                                                                   {"OutlineVisible", OutlineMode::OutlineVisible},
                                                                   {"OutlineHidden", OutlineMode::OutlineHidden},
                                                                   {"OutlineAndSilhouette", OutlineMode::OutlineAndSilhouette},
                                                                   {"SilhouetteOnly", OutlineMode::SilhouetteOnly}});

// Going through the setters keeps their rules for values set by the declaration: a width of -1
// ends up as 0.
const Declaration<Outline> declaration = Declaration<Outline>("Outline")
                                             .Property("mode", &Outline::mode, &Outline::SetMode)
                                             .Property("color", &Outline::color, &Outline::SetColor)
                                             .Property("width", &Outline::width, &Outline::SetWidth);

}  // namespace

// Code that destroys an Outline refers to this definition, which makes the linker take this object
// file from a static library, and the declarations above with it.
Outline::~Outline() = default;

}  // namespace Engine
