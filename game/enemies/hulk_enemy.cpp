/*
 * Walks a body through a ring of points and counts the hero's touches until the last one kills it.
 * Move is a routine that starts a tween for each leg and then sleeps through it, so the walk lives
 * in two places, `_tweener` and `_moveRoutine`, and whatever stops it must stop both. A touch
 * cancels the walk and hands over to Hit, which plays the stagger and ends by starting a new Move.
 * The target point and its index outlive the routine, so the new patrol heads for the point it was
 * on its way to.
 */
#include "game/enemies/hulk_enemy.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/math/quaternion.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/characters/hero.h"
#include "game/core/effect_type.h"
#include "game/core/sfx.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vfx_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<HulkEnemy> hulkEnemyDeclaration = Engine::Declaration<HulkEnemy>("HulkEnemy")
                                                                .Base<Enemy>()
                                                                .Field("movingPositions", &HulkEnemy::movingPositions)
                                                                .Field("speed", &HulkEnemy::speed);

// In seconds of travel, not distance: at speed 4 a point counts as reached within 0.04 units.
constexpr float ArrivedTime = 0.01f;
constexpr int ShortestPause = 1;
constexpr int LongestPause = 2;
const Engine::Vector3 NormalFacing{0.0f, 90.0f, 0.0f};
const Engine::Vector3 FlippedFacing{0.0f, -90.0f, 0.0f};

}  // namespace

void HulkEnemy::Start() {
  ChangeAnimationState("Idle", StateTransition);
  CheckToMove();
}

void HulkEnemy::CheckToMove() {
  // Also keeps front() off an empty list, which would be undefined.
  if (movingPositions.size() < 2) return;
  _targetPosition = movingPositions.front();
  StartPatrol();
}

void HulkEnemy::StartPatrol() {
  StopRoutine(_moveRoutine);
  _moveRoutine = StartRoutine(Move());
}

void HulkEnemy::CancelAttack() {
  // The tween moves the body without the routine's help, so stopping the routine alone would let
  // the current leg run on.
  _tweener.Kill();
  StopRoutine(_moveRoutine);
}

void HulkEnemy::Flip(bool value) {
  _flip = value;
  transform().SetRotation(Engine::Quaternion::Euler(value ? FlippedFacing : NormalFacing));
}

Engine::Routine HulkEnemy::Move() {
  if (isDead || movingPositions.size() < 2) co_return;
  // Written as a negation so that a NaN speed is refused along with 0 and negatives, before the
  // divisions by it below.
  if (!(speed > 0.0f)) {
    Engine::Debug::LogWarning("HulkEnemy " + name() + ": speed " + std::to_string(speed) + " is not above 0; it stands");
    co_return;
  }
  co_await Engine::WaitForSeconds(StartPause);
  while (alive() && !isDead) {
    float time = Engine::Vector3::Distance(transform().position(), _targetPosition) / speed;
    // A leg cut short by a touch leaves distance to cover, so the index stays and the same point
    // is sought again. On arrival it steps on and wraps: with three points, 2 goes to 0.
    if (time <= ArrivedTime) {
      _nextPosIndex = (_nextPosIndex + 1) % static_cast<int>(movingPositions.size());
      _targetPosition = movingPositions[static_cast<std::size_t>(_nextPosIndex)];
      time = Engine::Vector3::Distance(transform().position(), _targetPosition) / speed;
    }
    Flip(_targetPosition.x <= transform().position().x);
    ChangeAnimationState("Walk", StateTransition);
    _tweener = Engine::Tweens::Move(transform(), _targetPosition, time)
                   .SetEase(Engine::Ease::Linear)
                   .OnComplete([this] { ChangeAnimationState("Idle", StateTransition); });
    // The tween is not awaited, so this sleep must cover the walk plus a random pause of at least
    // 1 s: 6 units at speed 2 take 3 s, and the next leg starts after 4 s or more. The pause also
    // keeps the loop from spinning when two points coincide.
    co_await Engine::WaitForSeconds(time + static_cast<float>(Engine::Random::Range(ShortestPause, LongestPause + 1)));
  }
}

void HulkEnemy::OnCollisionEnter(const Engine::Collision& collision) {
  if (!collision.collider || !collision.collider->gameObject().CompareTag("Player") || isDead) return;
  // The count runs 3, 2, 1, 0. The first two touches leave at least 1 and repel the hero; the
  // third reaches 0 and goes on to the death below in the same call.
  if (_hitCount > 0) {
    --_hitCount;
    CancelAttack();
    const float heroX = collision.collider->transform().position().x;
    const float x = transform().position().x;
    // Unflipped faces +x: with the body at x 5, a hero at 7 is in front and one at 3 behind. Equal
    // x counts as front either way.
    const bool front = (heroX >= x && !_flip) || (heroX <= x && _flip);
    Hit(front).Forget();
    if (Hero* hero = collision.collider->GetComponent<Hero>(); hero && _hitCount >= 1)
      hero->MoveAfterRepel(-hero->GetMoveDirection()).Forget();
  }
  if (_hitCount <= 0) {
    SetDead();
    AddAffectAfterHit(collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position());
  }
}

Engine::Task<> HulkEnemy::Hit(bool front) {
  if (Rigidbody) {
    // The staggered brute holds its ground: the touch's shove is not kept for when it wakes.
    Rigidbody->SetIsKinematic(true);
    Rigidbody->SetVelocity({});
    Rigidbody->SetAngularVelocity({});
  }
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance())
    effects->AddEffect(transform().position(), Korvo::EffectType::Blood);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Kick, 1.0f);
  const std::string state = front ? "Hit Front" : "Hit Behind";
  co_await ChangeAndWaitAnimationState(state, StateTransition);
  // The third touch kills the brute while this runs: its ragdoll keeps the body as death left it.
  if (isDead) co_return;
  ChangeAnimationState("Idle", StateTransition);
  if (Rigidbody) Rigidbody->SetIsKinematic(false);
  // Move adds its own StartPause, so walking resumes 1 + 2 = 3 s after the stagger clip.
  co_await Engine::Delay(RecoverPause);
  if (isDead) co_return;
  StartPatrol();
}

// Both halves of the walk stop before the base death runs, so no tween drags the dead body along.
void HulkEnemy::SetDead() {
  _tweener.Kill();
  StopRoutine(_moveRoutine);
  Enemy::SetDead();
}

}  // namespace Characters
