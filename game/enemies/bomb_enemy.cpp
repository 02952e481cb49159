/*
 * Drives a stationary bomb thrower with two independent loops started in Start: one watches for
 * the hero and starts throws, the other plays look-around animations. The throw itself is a
 * separate routine, so the watch loop does not wait for it to finish. The _ready flag links one
 * throw to the next: release clears it, and the weapon's callback sets it once the bomb is
 * prepared again.
 */
#include "game/enemies/bomb_enemy.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/condition_wait.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tasks/frame_wait.h"
#include "game/characters/hero.h"
#include "game/enemies/hero_sight.h"
#include "game/enemies/weapons/bomb.h"
#include "game/managers/sound_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<BombEnemy> bombEnemyDeclaration =
    Engine::Declaration<BombEnemy>("BombEnemy").Base<Enemy>().Field("hand", &BombEnemy::hand);

// A whole number of seconds from 0 to `most`, from a generator of its own.
float WholeSeconds(int most) { return static_cast<float>(Engine::Random::Range(0, most + 1)); }

}  // namespace

void BombEnemy::Awake() {
  Enemy::Awake();
  _skinProperty = BindProperty<EnemyProperties::SkinProperty>();
}

void BombEnemy::Start() {
  Enemy::Start();
  if (_skinProperty) _skinProperty->UseSkin();
  CheckAndAttack().Forget();
  LockAround().Forget();
}

void BombEnemy::OnDestroy() {
  // Cancelled before the base teardown, so that neither loop resumes on a destroyed enemy.
  _loops.Cancel();
  Enemy::OnDestroy();
}

Engine::Task<> BombEnemy::CheckAndAttack() {
  const Engine::CancellationToken token = _loops.Token();
  co_await HeroSight::WaitForWatchStart(FirstWatchDelay, token);
  while (HeroSight::BothAlive(*this)) {
    if (Check()) {
      Attack(nullptr);
      // The pause runs from the start of the attack, since Attack returns at once; aiming,
      // throwing and rearming all take place within it.
      co_await Engine::Delay(AttackPause, token);
    } else {
      co_await Engine::Delay(WatchInterval, token);
    }
  }
}

Engine::Task<> BombEnemy::LockAround() {
  const Engine::CancellationToken token = _loops.Token();
  co_await Engine::Delay(WholeSeconds(2), token);
  while (!isDead) {
    // A look-around is skipped during the throw animation, which it would otherwise replace before
    // the bomb is released.
    if (CurrentAnimationState != AttackState) {
      co_await ChangeAndWaitAnimationState(LookAroundState, 0.25f);
      // The animation wait takes no token, so cancellation has to be checked by hand before the
      // enemy is touched again.
      if (token.IsCancellationRequested()) co_return;
      ChangeIdleAnimationState(false);
    }
    co_await Engine::Delay(WholeSeconds(3), token);
  }
}

bool BombEnemy::Check() const { return HeroSight::SeesHero(*this); }

void BombEnemy::Attack(std::function<void()> onAttackComplete) {
  StopRoutine(_attackRoutine);
  _attackRoutine = StartRoutine(AttackRoutine(std::move(onAttackComplete)));
}

void BombEnemy::FaceHero() {
  // A hero at the same x counts as being on the flipped side; with no hero the facing stays as it
  // was.
  if (const Hero* hero = HeroSight::CurrentHero()) Flip(transform().position().x <= hero->transform().position().x);
}

Engine::Routine BombEnemy::AttackRoutine(std::function<void()> onAttackComplete) {
  Engine::Debug::Log("!!!");
  FaceHero();
  Attention().Forget();
  co_await Engine::WaitForSeconds(AimTime);
  // Sight is tested again after aiming, so a hero who took cover in that half second calls the
  // throw off, with the bomb still in hand and _ready unchanged.
  if (!Check()) {
    Engine::Debug::Log("Cancel bomb attack");
    co_return;
  }
  Engine::Debug::Log("Bomb attack");
  auto* bomb = dynamic_cast<Weapons::Bomb*>(enemyWeapon.get());
  co_await Engine::WaitUntil([this] { return _ready; });
  // Turns once more, because the hero may have crossed to the other side during the aim or the
  // wait for the bomb.
  FaceHero();
  ChangeAnimationStateAcceptDuplicate(AttackState, 0.0f);
  co_await Engine::WaitForSeconds(WaitToInvokeAttackComplete());
  if (isDead) co_return;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Throw, 1.0f);
  if (bomb) bomb->Throw();
  _ready = false;
  const Engine::AnimationClip* clip = GetAnimationClip(AttackState);
  // A 1.2 s clip with release at 0.45 s leaves 0.75 s to play. A missing or shorter clip gives
  // zero or less, and the routine then yields a single frame instead.
  const float rest = (clip ? clip->length() : 0.0f) - WaitToInvokeAttackComplete();
  if (rest > 0.0f)
    co_await Engine::WaitForSeconds(rest);
  else
    co_await Engine::NextFrame();
  if (onAttackComplete) onAttackComplete();
  ChangeIdleAnimationState(false);
  co_await Engine::WaitForSeconds(RearmDelay);
  // The callback holds a Ref instead of a bare this, because it may run after the thrower has been
  // destroyed; the Ref then tests false and nothing is written.
  if (bomb) bomb->PrepareWeapon([thrower = Engine::Ref<BombEnemy>(this)] {
    if (thrower) thrower->_ready = true;
  });
}

}  // namespace Characters
