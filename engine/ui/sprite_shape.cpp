/*
 * Finds a sprite's shape by name among the resources.
 */
#include "engine/ui/sprite_shape.h"

#include "engine/data/declaration.h"
#include "engine/data/resources.h"

namespace Engine {
namespace {

const Declaration<SpriteShape> spriteDeclaration = Declaration<SpriteShape>("SpriteShape").Field("parts", &SpriteShape::parts);

}  // namespace

const SpriteShape* SpriteShape::Find(const std::string& sprite) {
  // An empty name means no sprite and skips the lookup; "star" would load "Sprites/star".
  if (sprite.empty()) return nullptr;
  return Resources::Load<SpriteShape>("Sprites/" + sprite);
}

}  // namespace Engine
