/*
 * Chooses the picture a word pop-up shows. Awake caches the renderer, then each enabling, and
 * Start as well, draws from the list that matches the current type. Changing the type on a visible
 * pop-up has no effect until SetMaterial runs again.
 */
#include "game/managers/floating_text.h"

#include <stdexcept>
#include <string>

#include "engine/animation/animator.h"
#include "engine/data/declaration.h"
#include "game/core/random_pick.h"

namespace Weapons {
namespace {

using Korvo::FloatingTextType;

const Engine::Declaration<FloatingText> floatingTextDeclaration = Engine::Declaration<FloatingText>("FloatingText")
                                                                      .Field("type", &FloatingText::type)
                                                                      .Field("attention", &FloatingText::attention)
                                                                      .Field("hit", &FloatingText::hit)
                                                                      .Field("bomb", &FloatingText::bomb)
                                                                      .Field("miss", &FloatingText::miss)
                                                                      .Field("repel", &FloatingText::repel);

}  // namespace

// Has to run before the first draw, because SetMaterial returns without doing anything while the
// renderer is null.
void FloatingText::Awake() { _renderer = GetComponent<Engine::Renderer>(); }

void FloatingText::OnEnable() {
  SetMaterial();
  // The animator keeps its place while switched off; a pop-up shown again pops from the start.
  if (auto* animator = GetComponent<Engine::Animator>(); animator && !animator->currentStateName().empty())
    animator->CrossFade(animator->currentStateName(), 0.0f, 0, 0.0f);
}

void FloatingText::SetMaterial() {
  // The list is fetched before the renderer is checked, so a bad type throws even on a pop-up
  // without a renderer.
  const std::vector<const Engine::Material*>& materials = GetMaterials();
  if (materials.empty() || !_renderer) return;
  _renderer->SetMaterial(Korvo::PickRandom(materials));
}

// Hands out a reference to the member list itself, valid only as long as this component lives.
const std::vector<const Engine::Material*>& FloatingText::GetMaterials() const {
  switch (type) {
    case FloatingTextType::Attention: return attention;
    case FloatingTextType::Hit: return hit;
    case FloatingTextType::Bomb: return bomb;
    case FloatingTextType::Miss: return miss;
    case FloatingTextType::Repel: return repel;
  }
  // Reached when the stored number matches no case, which an enum read as a plain integer can
  // hold.
  throw std::out_of_range("FloatingTextType value out of range: " + std::to_string(static_cast<int>(type)));
}

}  // namespace Weapons
