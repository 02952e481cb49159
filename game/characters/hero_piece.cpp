/*
 * Looks up a worn mesh's renderer and outline once on waking, then applies the skin's material and
 * the standard outline to them; a component that is not found is passed over without an error.
 */
#include "game/characters/hero_piece.h"

#include "engine/data/declaration.h"
#include "game/characters/outline_style.h"

namespace Characters {
namespace {

const Engine::Declaration<HeroPiece> heroPieceDeclaration = Engine::Declaration<HeroPiece>("HeroPiece");

}  // namespace

void HeroPiece::Awake() { FindComponents(); }

void HeroPiece::FindComponents() {
  _meshRenderer = GetComponent<Engine::MeshRenderer>();
  _outline = GetComponent<Engine::Outline>();
}

void HeroPiece::UseSkin(const Engine::Material* material) {
  if (!_meshRenderer) FindComponents();
  if (_meshRenderer) _meshRenderer->SetMaterial(material);
}

void HeroPiece::EnableOutline() {
  if (_outline) UseStandardOutline(*_outline);
}

}  // namespace Characters
