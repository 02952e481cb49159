#include "game/characters/hero.h"

#include "engine/data/declaration.h"

namespace Characters {
namespace {

const Engine::Declaration<Hero> heroDeclaration = Engine::Declaration<Hero>("Hero").Base<Character>();

constexpr float OutlineWidthThin = 0.25f;

}  // namespace

void Hero::ChangeOutlineWidth() {
  for (const auto& outline : outlines)
    if (outline) outline->SetWidth(OutlineWidthThin);
}

}  // namespace Characters
