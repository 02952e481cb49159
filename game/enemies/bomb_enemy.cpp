#include "game/enemies/bomb_enemy.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/physics.h"
#include "engine/tasks/condition_wait.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tasks/frame_wait.h"
#include "game/characters/hero.h"
#include "game/enemies/weapons/bomb.h"
#include "game/managers/camera_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/sound_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<BombEnemy> bombEnemyDeclaration =
    Engine::Declaration<BombEnemy>("BombEnemy").Base<Enemy>().Field("hand", &BombEnemy::hand);

Hero* CurrentHero() {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  return levels ? levels->currentHero.get() : nullptr;
}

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
  _loops.Cancel();
  Enemy::OnDestroy();
}

Engine::Task<> BombEnemy::CheckAndAttack() {
  const Engine::CancellationToken token = _loops.Token();
  co_await Engine::WaitUntil(
      [] {
        const Managers::GameManager* game = Managers::GameManager::Instance();
        return game && game->startLevel;
      },
      token);
  co_await Engine::Delay(FirstWatchDelay, token);
  while (true) {
    const Hero* hero = CurrentHero();
    if (isDead || !hero || hero->isDead) co_return;
    if (Check()) {
      Attack(nullptr);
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
    if (CurrentAnimationState != AttackState) {
      co_await ChangeAndWaitAnimationState(LookAroundState, 0.25f);
      if (token.IsCancellationRequested()) co_return;
      ChangeIdleAnimationState(false);
    }
    co_await Engine::Delay(WholeSeconds(3), token);
  }
}

bool BombEnemy::Check() const {
  const Hero* hero = CurrentHero();
  if (!hero || isDead) return false;
  const Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  if (!cameras || !cameras->CheckObjectIsVisible(Collider.get())) return false;
  const Engine::Vector3 from = chest ? chest->position() : transform().position();
  const Engine::Vector3 to = hero->chest ? hero->chest->position() : hero->transform().position();
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(from, (to - from).normalized(), hit)) return false;
  return hit.collider && hit.collider->gameObject().CompareTag("Player");
}

void BombEnemy::Attack(std::function<void()> onAttackComplete) {
  StopRoutine(_attackRoutine);
  _attackRoutine = StartRoutine(AttackRoutine(std::move(onAttackComplete)));
}

void BombEnemy::FaceHero() {
  if (const Hero* hero = CurrentHero()) Flip(transform().position().x <= hero->transform().position().x);
}

Engine::Routine BombEnemy::AttackRoutine(std::function<void()> onAttackComplete) {
  Engine::Debug::Log("!!!");
  FaceHero();
  Attention().Forget();
  co_await Engine::WaitForSeconds(AimTime);
  if (!Check()) {
    Engine::Debug::Log("Cancel bomb attack");
    co_return;
  }
  Engine::Debug::Log("Bomb attack");
  auto* bomb = dynamic_cast<Weapons::Bomb*>(enemyWeapon.get());
  co_await Engine::WaitUntil([this] { return _ready; });
  FaceHero();
  ChangeAnimationStateAcceptDuplicate(AttackState, 0.0f);
  co_await Engine::WaitForSeconds(WaitToInvokeAttackComplete());
  if (isDead) co_return;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Throw, 1.0f);
  if (bomb) bomb->Throw();
  _ready = false;
  const Engine::AnimationClip* clip = GetAnimationClip(AttackState);
  const float rest = (clip ? clip->length() : 0.0f) - WaitToInvokeAttackComplete();
  if (rest > 0.0f)
    co_await Engine::WaitForSeconds(rest);
  else
    co_await Engine::NextFrame();
  if (onAttackComplete) onAttackComplete();
  ChangeIdleAnimationState(false);
  co_await Engine::WaitForSeconds(RearmDelay);
  if (bomb) bomb->PrepareWeapon([thrower = Engine::Ref<BombEnemy>(this)] {
    if (thrower) thrower->_ready = true;
  });
}

}  // namespace Characters
