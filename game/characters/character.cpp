/*
 * Switches a figure between two modes: animated, with the animator and main collider on and the
 * limbs kinematic, and limp, with the reverse. Awake finds the main components, then collects the
 * limbs and starts in the animated mode. Animation changes pass through one check that refuses
 * them once `isDead` is set, and SetDead sets it before anything else. The pushes work on the limb
 * list built in Awake, while cutting limbs looks up the rig's joints afresh.
 */
#include "game/characters/character.h"

#include <algorithm>

#include "engine/core/object_functions.h"
#include "engine/core/random.h"
#include "engine/data/declaration.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/tasks/delay_wait.h"
#include "game/characters/outline_style.h"
#include "game/core/effect_type.h"
#include "game/core/layer.h"
#include "game/core/sfx.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/enemy.h"
#include "game/managers/character_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/time_manager.h"
#include "game/managers/vfx_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<Character> characterDeclaration = Engine::Declaration<Character>("Character")
                                                                .Field("outlines", &Character::outlines)
                                                                .Field("renderers", &Character::renderers)
                                                                .Field("chest", &Character::chest)
                                                                .Field("ragDollRig", &Character::ragDollRig);

constexpr float HulkForce = 25000.0f;
constexpr float HulkRadius = 100.0f;
constexpr float DeadSfxDelay = 0.25f;

}  // namespace

Character::~Character() = default;

// The three components must be found before InitRagDoll, which ends by switching them to the
// animated mode.
void Character::Awake() {
  Animator = GetComponentInChildren<Engine::Animator>();
  Rigidbody = GetComponentInChildren<Engine::Rigidbody>();
  Collider = GetComponentInChildren<Engine::Collider>();
  InitRagDoll();
}

// Clears the lists first, so a second call does not enter limbs twice. A limb without a collider
// or body leaves an empty entry, which is why the loops over these lists test each one.
void Character::InitRagDoll() {
  BodyParts.clear();
  RagDollColliders.clear();
  RagDollRigidbodies.clear();
  if (ragDollRig)
    for (BodyPart* part : ragDollRig->GetComponentsInChildren<BodyPart>()) BodyParts.emplace_back(part);
  for (const Engine::Ref<BodyPart>& part : BodyParts) {
    RagDollColliders.emplace_back(part->GetComponent<Engine::Collider>());
    RagDollRigidbodies.emplace_back(part->GetComponent<Engine::Rigidbody>());
    // Lets code that hits a limb find the figure it belongs to.
    part->character = this;
  }
  DisableRagDoll();
}

bool Character::CanChangeState(const std::string& newState) const {
  return !isDead && alive() && Animator && GetAnimationClip(newState);
}

// Makes no checks of its own: both callers go through CanChangeState first, which makes sure there
// is an animator to use.
void Character::CrossFade(const std::string& newState, float transitionDuration, int layer, float normalizedTimeOffset) {
  Animator->CrossFade(newState, transitionDuration, layer, normalizedTimeOffset);
  CurrentAnimationState = newState;
}

void Character::ChangeAnimationState(const std::string& newState, float transitionDuration) {
  // Asking for the current state again is ignored, so a caller may repeat the request each frame
  // without restarting the clip.
  if (CurrentAnimationState == newState || !CanChangeState(newState)) return;
  CrossFade(newState, transitionDuration, -1, Engine::Animator::kNoOffset);
}

void Character::ChangeAnimationStateAcceptDuplicate(const std::string& newState, float transitionDuration) {
  if (!CanChangeState(newState)) return;
  // The explicit offset of 0 is what makes a state that is already playing begin again.
  CrossFade(newState, transitionDuration, 0, 0.0f);
}

const Engine::AnimationClip* Character::GetAnimationClip(const std::string& clipName) const {
  if (!alive() || !Animator || !Animator->runtimeAnimatorController()) return nullptr;
  return Animator->runtimeAnimatorController()->FindClip(clipName);
}

Engine::Task<> Character::ChangeAndWaitAnimationState(std::string newState, float transitionDuration) {
  const Engine::AnimationClip* clip = GetAnimationClip(newState);
  if (!clip) co_return;
  const float length = clip->length();
  ChangeAnimationState(newState, transitionDuration);
  co_await Engine::Delay(length);
}

Engine::Task<> Character::ChangeAndWaitAnimationState(std::string newState, Engine::CancellationToken cancellationToken,
                                                      float transitionDuration) {
  ChangeAnimationState(newState, transitionDuration);
  const Engine::AnimationClip* clip = GetAnimationClip(newState);
  if (!clip) co_return;
  // The token goes to the delay alone; cancelling it ends the wait but does not undo the state
  // change.
  co_await Engine::Delay(clip->length(), std::move(cancellationToken));
}

// DismemberedBody compares these with the names of the joints' objects, so they must match the
// rig's bone names exactly.
std::vector<std::string> Character::BodyPartNames() const {
  return {"tollquane_3D_rig:Shoulder_L", "tollquane_3D_rig:Shoulder_R", "tollquane_3D_rig:Head_M",
          "tollquane_3D_rig:Hip_L", "tollquane_3D_rig:Hip_R"};
}

// Tests the run-time type, so classes derived from Enemy count too.
bool Character::IsEnemy() const { return dynamic_cast<const Enemy*>(this) != nullptr; }

void Character::DisableRagDoll() {
  RagDollEnable = false;
  for (const auto& collider : RagDollColliders)
    if (collider) collider->SetEnabled(false);
  // Kinematic limbs follow the animated bones instead of falling under gravity.
  for (const auto& body : RagDollRigidbodies)
    if (body) body->SetIsKinematic(true);
  if (Animator) Animator->SetEnabled(true);
  if (Collider) Collider->SetEnabled(true);
  // Only an enemy's main body is switched between the modes; for other figures it keeps its
  // setting.
  if (IsEnemy() && Rigidbody) Rigidbody->SetIsKinematic(false);
}

// The animator goes off before the limbs are freed, as it would otherwise keep posing the bones
// that physics now moves.
void Character::EnableRagDoll() {
  RagDollEnable = true;
  if (Animator) Animator->SetEnabled(false);
  if (Collider) Collider->SetEnabled(false);
  if (IsEnemy() && Rigidbody) Rigidbody->SetIsKinematic(true);
  for (const auto& collider : RagDollColliders)
    if (collider) collider->SetEnabled(true);
  for (const auto& body : RagDollRigidbodies)
    if (body) body->SetIsKinematic(false);
}

void Character::EnableOutline() {
  for (const auto& outline : outlines)
    if (outline) UseStandardOutline(*outline);
}

void Character::SetDead() {
  // Set before the manager is told, so whatever reacts to the death already sees a dead figure,
  // and no new animation can start.
  isDead = true;
  if (Managers::CharacterManager* characters = Managers::CharacterManager::Instance())
    characters->OnKillCharacter(this);
  EnableRagDoll();
  // A negative index means the project has no such layer; the limbs then keep their own.
  if (const int dead = Engine::LayerMask::NameToLayer(Korvo::Layer::Dead); dead >= 0)
    for (const auto& part : BodyParts)
      if (part) part->gameObject().SetLayer(dead);
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance(); effects && chest)
    effects->AddEffect(chest->position(), Korvo::EffectType::Blood);
  // A boss goes limp and bleeds like the others but leaves without the common death sound.
  if (dynamic_cast<const BossEnemy*>(this)) return;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance())
    sound->PlaySfxDelay(Korvo::Sfx::Dead, Managers::TimeManager::GetTime(DeadSfxDelay), 1.0f).Forget();
}

// Kinematic bodies do not respond to forces, so this has an effect only after EnableRagDoll. The
// same holds for AddAffectToRagDollBody, which differs in applying its force as a single impulse.
void Character::AffectByHulk(Engine::Vector3 shockWavePos) {
  for (const auto& body : RagDollRigidbodies)
    if (body) body->AddExplosionForce(HulkForce, shockWavePos, HulkRadius, 0.0f, Engine::ForceMode::Force);
}

void Character::AddAffectToRagDollBody(float force, Engine::Vector3 pos, float radius) {
  for (const auto& body : RagDollRigidbodies)
    if (body) body->AddExplosionForce(force, pos, radius, 0.0f, Engine::ForceMode::Impulse);
}

void Character::DismemberedBody(int slot) {
  if (!ragDollRig) return;
  // Held as references and tested again in the loop, since joints are destroyed while the list is
  // being walked.
  std::vector<Engine::Ref<Engine::Joint>> joints;
  for (Engine::Joint* joint : ragDollRig->GetComponentsInChildren<Engine::Joint>()) joints.emplace_back(joint);
  for (const auto& joint : joints) {
    if (!joint) continue;
    // Drawn anew for each joint, so the number cut varies: with five names and a slot of 2, each
    // listed bone has a 2 in 5 chance. A slot above 5 returns the whole list and cuts them all.
    const std::vector<std::string> names = GetSubArrayBySlot(slot, BodyPartNames());
    if (std::find(names.begin(), names.end(), joint->gameObject().name()) != names.end()) Engine::Destroy(joint.get());
  }
}

// Draws an index at random and redraws when the name was already picked, so `data` must hold at
// least `slot` different names for the loop to end. The size test covers a list that is too short,
// but not repeated names.
std::vector<std::string> Character::GetSubArrayBySlot(int slot, const std::vector<std::string>& data) {
  if (data.empty() || static_cast<int>(data.size()) < slot) return data;
  std::vector<std::string> picked;
  do {
    const std::string& name = data[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(data.size())))];
    if (std::find(picked.begin(), picked.end(), name) == picked.end()) picked.push_back(name);
  } while (static_cast<int>(picked.size()) < slot);
  return picked;
}

}  // namespace Characters
