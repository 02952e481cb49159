/*
 * Declares the file form of a material and implements its constructor and integer lookup. The
 * integer properties and the rendererCopy_ mark are not part of the declaration.
 */
#include "engine/rendering/material.h"

#include <utility>

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// {"type": "Material", "fields": {"name": "Red", "color": "#FF0000", "texture": "Bricks",
// "textureScale": [2, 2], "textureOffset": [0, 0.5]}}.
const Declaration<Material> declaration = Declaration<Material>("Material")
                                              .Property("name", &Material::name, &Material::SetName)
                                              .Property("color", &Material::color, &Material::SetColor)
                                              .Property("texture", &Material::mainTexture, &Material::SetMainTexture)
                                              .Property("textureScale", &Material::mainTextureScale,
                                                        &Material::SetMainTextureScale)
                                              .Property("textureOffset", &Material::mainTextureOffset,
                                                        &Material::SetMainTextureOffset);

}  // namespace

// Other members keep their defaults: no texture, a scale of one and no integer properties.
Material::Material(std::string name, Color color) : name_(std::move(name)), color_(color) {}

// Uses find because operator[] would insert missing names and cannot be called on a const map. A
// stored 0 is returned as 0; the fallback is just for names never set.
int Material::GetInt(const std::string& property, int fallback) const {
  const auto it = ints_.find(property);
  return it == ints_.end() ? fallback : it->second;
}

}  // namespace Engine
