/*
 * Runs the parts of an enemy's life that the kinds share: binding its weapon and reading its
 * facing on creation, going idle on start, turning, showing pop-ups for a while, and dying. A
 * killing touch goes from OnCollisionEnter through SetDead to AddAffectAfterHit, while a boss's
 * property calls SetDead directly when the hit points run out. Both outcome pop-ups and the
 * attention pop-up pass through ShowFloatingText, so they share one duration and one way of
 * hiding. Managers are looked up at each use, and their effect is skipped when they are absent.
 */
#include "game/enemies/enemy.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/platform/haptic_preset.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/core/sfx.h"
#include "game/core/util.h"
#include "game/enemies/weapons/enemy_weapon.h"
#include "game/managers/camera_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/time_manager.h"
#include "game/managers/vfx_manager.h"
#include "game/managers/vibrate_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<Enemy> enemyDeclaration = Engine::Declaration<Enemy>("Enemy")
                                                        .Base<Character>()
                                                        .Field("enemyWeapon", &Enemy::enemyWeapon)
                                                        .Field("attackFloatingText", &Enemy::attackFloatingText)
                                                        .Field("attentionFloatingText", &Enemy::attentionFloatingText)
                                                        .Field("faceRotations", &Enemy::faceRotations);

constexpr const char* IdleState = "Idle";
constexpr float IdleTransition = 0.25f;
constexpr int FirstIdleVariant = 1;
constexpr int LastIdleVariant = 4;
constexpr float HitForce = 15.0f;
constexpr float HitRadius = 1.0f;
// The dot of two unit quaternions is the cosine of half the angle between them, so this bound
// accepts a difference of about 0.16 degrees and absorbs rounding from the Euler conversion.
constexpr float SameRotationDot = 0.999999f;
const Engine::Vector3 HitTextOffset{0.0f, 1.0f, -2.0f};

void Hide(const Engine::Ref<Weapons::FloatingText>& floatingText) {
  if (floatingText) floatingText->gameObject().SetActive(false);
}

}  // namespace

// Pure in the header to keep the class abstract, yet derived destructors still call it, so it
// needs this body.
Enemy::~Enemy() = default;

void Enemy::Awake() {
  if (enemyWeapon) enemyWeapon->SetEnemy(this);
  if (!faceRotations.empty() && !HasFaceRotations())
    Engine::Debug::LogWarning("Enemy " + name() + ": faceRotations needs two entries, has " +
                              std::to_string(faceRotations.size()) + "; the facings are ignored");
  SetIsFlip();
  Character::Awake();
}

void Enemy::Start() {
  ChangeIdleAnimationState(false);
  EnableOutline();
}

void Enemy::SetIsFlip() {
  // Without a pair there is nothing to compare with, and isFlip keeps the value it had.
  if (!HasFaceRotations()) return;
  const Engine::Quaternion flipped = Engine::Quaternion::Euler(faceRotations[1]);
  isFlip = Engine::Quaternion::Dot(transform().rotation(), flipped) > SameRotationDot;
}

void Enemy::Flip(bool val) {
  isFlip = val;
  // Entry 1 is the flipped facing, the same one SetIsFlip compares with, so flag and pose agree.
  // The duration of 0 makes the turn a snap.
  if (HasFaceRotations())
    Engine::Tweens::Rotate(transform(), faceRotations[isFlip ? 1 : 0], 0.0f).SetEase(Engine::Ease::Linear);
}

void Enemy::ChangeIdleAnimationState(bool acceptDuplicate) { ChangeToState(IdleState, acceptDuplicate); }

void Enemy::ChangeIdleVariant(bool acceptDuplicate, const char* state) {
  ChangeToState(Utils::Util::GetRandomAnimationState(state ? state : IdleState, FirstIdleVariant, LastIdleVariant), acceptDuplicate);
}

void Enemy::ChangeToState(const std::string& state, bool acceptDuplicate) {
  if (acceptDuplicate)
    ChangeAnimationStateAcceptDuplicate(state, IdleTransition);
  else
    ChangeAnimationState(state, IdleTransition);
}

Engine::Task<> Enemy::Attention() {
  if (!attentionFloatingText) co_return;
  attentionFloatingText->type = Korvo::FloatingTextType::Attention;
  co_await ShowFloatingText(attentionFloatingText);
}

Engine::Task<> Enemy::OnSuccessfulAttack() { return ShowOutcome(Korvo::FloatingTextType::Hit); }

Engine::Task<> Enemy::OnMissingAttack() { return ShowOutcome(Korvo::FloatingTextType::Miss); }

Engine::Task<> Enemy::ShowOutcome(Korvo::FloatingTextType type) {
  if (!attackFloatingText) co_return;
  // One pop-up object serves both outcomes, so its picture is chosen before it is switched on.
  attackFloatingText->type = type;
  co_await ShowFloatingText(attackFloatingText);
}

// The reference is taken by value so that the coroutine holds its own across the wait. Hide tests
// it again, because the pop-up may be destroyed during those 1.5 s.
Engine::Task<> Enemy::ShowFloatingText(Engine::Ref<Weapons::FloatingText> floatingText) {
  if (!floatingText) co_return;
  floatingText->gameObject().SetActive(true);
  co_await Engine::Delay(FloatingTextDuration);
  Hide(floatingText);
}

void Enemy::OnCollisionEnter(const Engine::Collision& collision) {
  // The isDead test keeps further contacts with the body from running the death a second time.
  if (!collision.collider || !collision.collider->gameObject().CompareTag("Player") || isDead) return;
  SetDead();
  // The push follows SetDead because it acts on the ragdoll body. A collision without contact
  // points pushes from the enemy's own position instead.
  AddAffectAfterHit(collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position());
}

void Enemy::AddAffectAfterHit(Engine::Vector3 affectPos) {
  AddAffectToRagDollBody(HitForce, affectPos, HitRadius);
  // An enemy at (3, 0, 0) gets its pop-up at (3, 1, -2).
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance())
    effects->AddFloatingText(transform().position() + HitTextOffset, Korvo::FloatingTextType::Hit);
  if (const Managers::VibrateManager* vibrate = Managers::VibrateManager::Instance())
    vibrate->Vibrate(Engine::HapticPreset::LightImpact);
}

bool Enemy::IsVisible() const {
  const Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  return cameras && cameras->CheckObjectIsVisible(Collider.get());
}

void Enemy::SetDead() {
  // The view test is taken where the enemy stands now, before the ragdoll takes its collider.
  const bool diedOnScreen = IsVisible();
  Character::SetDead();
  Hide(attentionFloatingText);
  Hide(attackFloatingText);
  if (enemyWeapon) enemyWeapon->Drop();
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Kick, 1.0f);
  // Slow motion needs the view test taken above, so without a camera manager, where IsVisible is
  // false, a death does not slow time.
  if (Managers::TimeManager* time = Managers::TimeManager::Instance(); diedOnScreen && time)
    time->SlowMotionWhenCharacterDead().Forget();
}

}  // namespace Characters
