#include "game/characters/spider_web.h"

#include "engine/data/declaration.h"
#include "game/characters/hero.h"

namespace Weapons {
namespace {

const Engine::Declaration<SpiderWeb> spiderWebDeclaration =
    Engine::Declaration<SpiderWeb>("SpiderWeb").Field("positionType", &SpiderWeb::positionType);

}  // namespace

void SpiderWeb::Awake() { _lineRenderer = GetComponent<Engine::LineRenderer>(); }

void SpiderWeb::SetHero(Characters::Hero* hero) { _hero = hero; }

void SpiderWeb::Clear() {
  _isShooting = false;
  if (_lineRenderer) _lineRenderer->SetPositionCount(0);
}

void SpiderWeb::SetColor(Engine::Color color) {
  if (_lineRenderer) _lineRenderer->material()->SetColor(color);
}

}  // namespace Weapons
