/*
 * Fits the shared rope to the hero: the start point is read from the hand on every call, so the
 * rope follows the hand as it moves.
 */
#include "game/characters/spider_web.h"

#include "engine/data/declaration.h"
#include "engine/rendering/line_renderer.h"
#include "game/characters/hero.h"

namespace Weapons {
namespace {

const Engine::Declaration<SpiderWeb> spiderWebDeclaration =
    Engine::Declaration<SpiderWeb>("SpiderWeb").Base<WavyRope>().Field("positionType", &SpiderWeb::positionType);

}  // namespace

void SpiderWeb::SetHero(Characters::Hero* hero) { _hero = hero; }

void SpiderWeb::SetColor(Engine::Color color) {
  // Does nothing on an object without a line renderer.
  if (auto* line = GetComponent<Engine::LineRenderer>()) line->material()->SetColor(color);
}

Engine::Vector3 SpiderWeb::Origin() const {
  const Engine::Transform* hand = _hero ? _hero->GetHand(positionType) : nullptr;
  return hand ? hand->position() : transform().position();
}

}  // namespace Weapons
