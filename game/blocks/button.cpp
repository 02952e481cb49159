/*
 * Toggles a linked prop when a character steps on, counting characters rather than colliders.
 * OnTriggerEnter files each tagged collider under its owner and toggles only if that owner had
 * none inside; OnTriggerExit removes it, so the owner can toggle again later. Enable and Disable
 * pass the new state to the linked prop and move the cap.
 */
#include "game/blocks/button.h"

#include <algorithm>

#include "engine/data/declaration.h"
#include "engine/tween/tweens.h"
#include "game/characters/character.h"
#include "game/core/sfx.h"
#include "game/managers/sound_manager.h"

namespace Blocks {
namespace {

const Engine::Declaration<Button> buttonDeclaration = Engine::Declaration<Button>("Blocks.Button")
                                                          .Base<Block>()
                                                          .Field("block", &Button::block)
                                                          .Field("blockStatusPositive", &Button::blockStatusPositive)
                                                          .Field("duration", &Button::duration)
                                                          .Field("buttonImage", &Button::buttonImage)
                                                          .Field("collapsePosition", &Button::collapsePosition);

bool IsCharacterTag(const Engine::GameObject& object) { return object.CompareTag("Player") || object.CompareTag("Enemy"); }

// The object of the character a collider belongs to, or the collider's own object.
const Engine::GameObject* OwnerOf(const Engine::Collider& collider) {
  // Limbs find their character through the parents, so all of them share one key in `_inside`.
  const Characters::Character* character = collider.GetComponentInParent<Characters::Character>();
  return character ? &character->gameObject() : &collider.gameObject();
}

// Whether a collider still counts as inside: alive and switched on (one switched off inside
// sends no exit), or switched off by its character's death, whose body stays where it fell: the
// limbs of a character killed on the button are not a new entry.
bool StillInside(const Engine::Ref<Engine::Collider>& collider) {
  if (!collider || !collider->gameObject().activeInHierarchy()) return false;
  if (collider->enabled()) return true;
  const Characters::Character* character = collider->GetComponentInParent<Characters::Character>();
  return character && character->isDead;
}

}  // namespace

void Button::Awake() {
  if (buttonImage) _initButtonImagePosition = buttonImage->transform().localPosition();
}

// Brings the linked prop and the cap into line with the level's `enable`, without sound. Awake
// must run first, here for the cap's rest place and in a linked gate for its closed pose.
void Button::Start() { enable ? Enable(false) : Disable(false); }

void Button::Enable(bool playSfx) {
  // With `blockStatusPositive` false, switching the button on calls Disable on the linked prop,
  // which opens a Gate; with true it closes one.
  if (block) blockStatusPositive ? block->Enable(playSfx) : block->Disable(playSfx);
  enable = true;
  MoveCap(collapsePosition);
}

void Button::Disable(bool playSfx) {
  if (block) blockStatusPositive ? block->Disable(playSfx) : block->Enable(playSfx);
  enable = false;
  MoveCap(_initButtonImagePosition);
}

void Button::MoveCap(Engine::Vector3 localPosition) const {
  if (buttonImage) Engine::Tweens::LocalMove(buttonImage->transform(), localPosition, duration);
}

void Button::OnTriggerEnter(Engine::Collider& other) {
  if (!IsCharacterTag(other.gameObject())) return;
  std::vector<Engine::Ref<Engine::Collider>>& colliders = _inside[OwnerOf(other)];
  // Stale entries go before the count: one left behind would make the character's next entry look
  // like a second limb and the button would not toggle.
  std::erase_if(colliders, [](const Engine::Ref<Engine::Collider>& c) { return !StillInside(c); });
  const bool alreadyInside = !colliders.empty();
  // Recorded even when no toggle follows, so that its exit can be matched. If a body enters and
  // then a foot, the body toggles and the foot is only added; the next toggle needs both to have
  // left.
  if (std::find(colliders.begin(), colliders.end(), &other) == colliders.end()) colliders.emplace_back(&other);
  if (alreadyInside) return;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Button, 1.0f);
  enable ? Disable(true) : Enable(true);
}

void Button::OnTriggerExit(Engine::Collider& other) {
  // A lookup with find, since indexing would add an empty list for an owner that was never inside.
  const auto owner = _inside.find(OwnerOf(other));
  if (owner == _inside.end()) return;
  std::erase_if(owner->second, [&other](const Engine::Ref<Engine::Collider>& c) { return !c || c == &other; });
  if (owner->second.empty()) _inside.erase(owner);
}

}  // namespace Blocks
