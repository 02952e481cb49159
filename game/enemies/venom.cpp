/*
 * Patrol and attack drive each other in a loop: an arrival starts a coroutine that winds up,
 * strikes once and, when the hero was not killed, asks for the next move. The strike has two
 * independent halves, a ray-tested thrust of the main tentacle that decides the kill and side
 * tentacles lashing at walls after random delays. Delayed steps go through Later, which ties them
 * to the current cancellation token and to the boss still existing. CancelActions stops the
 * coroutine, swaps that token and clears the tentacles; Attack calls it before starting anew.
 */
#include "game/enemies/venom.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/rigidbody.h"
#include "engine/tasks/delay_wait.h"
#include "game/characters/hero.h"
#include "game/core/effect_type.h"
#include "game/core/util.h"
#include "game/enemies/hero_sight.h"
#include "game/managers/camera_manager.h"
#include "game/managers/vfx_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<Venom> venomDeclaration = Engine::Declaration<Venom>("Venom")
                                                        .Base<BossEnemy>()
                                                        .Field("tentaclesPoint", &Venom::tentaclesPoint)
                                                        .Field("tentaclesDirections", &Venom::tentaclesDirections)
                                                        .Field("mainTentacle", &Venom::mainTentacle)
                                                        .Field("chargeSfx", &Venom::chargeSfx)
                                                        .Field("attackSfx", &Venom::attackSfx)
                                                        .Field("walkSfx", &Venom::walkSfx)
                                                        .Field("wallImpactSfx", &Venom::wallImpactSfx);

constexpr float ChargeVolume = 0.7f;
constexpr float AttackVolume = 0.7f;
constexpr float ImpactShakeIntensity = 1.0f;
constexpr float ImpactShakeTime = 0.2f;
constexpr float MinSideSpeed = 1.0f;
constexpr float MaxSideSpeed = 3.0f;
constexpr float SameDirection = 1e-5f;

// From `from` towards `to`, normalised; zero when the two nearly meet.
Engine::Vector3 Direction(Engine::Vector3 from, Engine::Vector3 to) {
  // An offset of length 0.00001 or less gives zero, since dividing by so small a length would
  // yield a meaningless direction.
  const Engine::Vector3 offset = to - from;
  return offset.magnitude() <= SameDirection ? Engine::Vector3::zero() : offset.normalized();
}

}  // namespace

void Venom::Awake() {
  BossEnemy::Awake();
  _movableProperty = BindProperty<EnemyProperties::MovableProperty>();
  if (_movableProperty) {
    _movableProperty->onMoveStart = [this] {
      if (bossProperty) PlayIfOnScreen(bossProperty->idleSfx, 1.0f);
    };
    _movableProperty->onMoveFinish = [this] { Attack(); };
  }
  if (mainTentacle) mainTentacle->SetEnemy(this);
  for (Weapons::Tentacle* tentacle : gameObject().GetComponentsInChildren<Weapons::Tentacle>()) {
    // The main tentacle may be among the children. Kept in the list, it would lash at the walls
    // with the side ones and shift their pairing by index with tentaclesDirections.
    if (tentacle == mainTentacle.get()) continue;
    tentacle->SetEnemy(this);
    _tentacles.emplace_back(tentacle);
  }
  // A mismatch is reported but tolerated: with 3 directions for 5 side tentacles, LashOut returns
  // early for indices 3 and 4, while surplus directions go unread.
  if (tentaclesDirections.size() != _tentacles.size())
    Engine::Debug::LogWarning("Venom " + name() + ": " + std::to_string(tentaclesDirections.size()) +
                              " tentacle directions for " + std::to_string(_tentacles.size()) +
                              " side tentacles; those without one stay in");
}

void Venom::Start() {
  Enemy::Start();
  ResumePatrol();
}

void Venom::OnDestroy() {
  _tokenSource.Cancel();
  BossEnemy::OnDestroy();
}

Engine::Vector3 Venom::GetTentaclePosition() const {
  return tentaclesPoint ? tentaclesPoint->position() : transform().position();
}

void Venom::AddTentacleEffect(Engine::Vector3 position) const {
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance())
    effects->AddEffect(position, Korvo::EffectType::TentacleCollision);
}

void Venom::PlayWalkSfx() const { PlayIfOnScreen(walkSfx, 1.0f); }

void Venom::ResumePatrol() {
  if (_movableProperty) _movableProperty->CheckToMove();
}

void Venom::Attack() {
  // This has to come first: it stops whatever _attackRoutine holds and replaces the token, so
  // called after StartRoutine it would end the new attack.
  CancelActions();
  _attackRoutine = StartRoutine(DoAttack());
}

Engine::Routine Venom::DoAttack() {
  Attention().Forget();
  ChangeAnimationStateAcceptDuplicate("Prepare Attack", StateTransition);
  // WindUp is the sum of the three waits before the strike, 0.333 + 1.5 + 0.1 = 1.933 s, so the
  // bar ends with the blow. Changing one of those waits means changing WindUp too.
  if (bossProperty) bossProperty->RunCountDown(WindUp);
  co_await Engine::WaitForSeconds(PrepareTime);
  ChangeAnimationState("Hold", StateTransition);
  PlayIfOnScreen(chargeSfx, ChargeVolume);
  co_await Engine::WaitForSeconds(HoldTime);
  PlayIfOnScreen(attackSfx, AttackVolume);
  ChangeAnimationStateAcceptDuplicate("Attack", StateTransition);
  co_await Engine::WaitForSeconds(StrikeTime);

  // Cleared before the kill check, because that check may shoot this same tentacle and a later
  // Clear would undo the shot.
  if (mainTentacle) mainTentacle->Clear();
  const bool killHero = CheckToKillHero();
  for (std::size_t i = 0; i < _tentacles.size(); ++i) LashOut(i);
  if (IsVisible()) {
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
      cameras->Shake(ImpactShakeIntensity, ImpactShakeTime);
    PlayIfOnScreen(wallImpactSfx, 1.0f);
  }
  // Counted from the strike. At 1.6 s it far exceeds the largest shot delay of 0.25 s, so the side
  // shots have been released before their return is scheduled.
  co_await Engine::WaitForSeconds(LashTime);

  DrawSideTentaclesBack();
  ChangeAnimationState("Idle", StateTransition);
  // After a kill the patrol is not resumed and the countdown is not reset. The actions queued by
  // ReleaseLater outlive this coroutine, as they depend on the token and not on the routine.
  if (killHero) co_return;
  if (_movableProperty) _movableProperty->CancelActions();
  ResumePatrol();
  if (bossProperty) bossProperty->ResetCountDown();
}

void Venom::LashOut(std::size_t index) {
  const Engine::Ref<Weapons::Tentacle> tentacle = _tentacles[index];
  if (!tentacle || index >= tentaclesDirections.size()) return;
  const Engine::Vector2 direction = tentaclesDirections[index];
  const Engine::Vector3 from = chest ? chest->position() : transform().position();
  // With z at 0 the ray stays in the boss's x-y plane, and the "Wall" filter lets it pass over
  // characters and props.
  const std::optional<Engine::RaycastHit> hit =
      Utils::Util::GetRaycastHit(from, Engine::Vector3(direction.x, direction.y, 0.0f), "Wall");
  if (!hit) return;
  const Engine::Vector3 point = hit->point;
  tentacle->Clear();
  tentacle->onShootComplete = [this, point] { AddTentacleEffect(point); };
  // A start 0 to 0.25 s late and a side speed from 1 to 3 keep the tentacles from moving in
  // unison. The reference is tested again inside, as the tentacle may be gone by then.
  Later(
      [tentacle, point](Venom&) {
        if (tentacle) tentacle->Shoot(point, Engine::Random::Range(MinSideSpeed, MaxSideSpeed));
      },
      Engine::Random::Range(0.0f, MaxTentacleDelay));
}

// EndShoot also reaches tentacles that LashOut skipped for want of a direction or a wall. Going
// through Later means that CancelActions drops returns still pending.
void Venom::DrawSideTentaclesBack() {
  for (const Engine::Ref<Weapons::Tentacle>& tentacle : _tentacles)
    Later(
        [tentacle](Venom&) {
          if (tentacle) tentacle->EndShoot();
        },
        Engine::Random::Range(0.0f, MaxTentacleDelay));
}

bool Venom::CheckToKillHero() {
  Hero* hero = HeroSight::CurrentHero();
  if (!hero || hero->isDead || !IsVisible()) return false;
  const Engine::Vector3 from = GetTentaclePosition();
  const Engine::Vector3 dir = Direction(from, hero->chest ? hero->chest->position() : hero->transform().position());
  // The unfiltered ray must report the hero himself, so an obstacle it reports instead saves him.
  // The second ray, limited to walls, finds where the tentacle ends; without a wall the method
  // leaves before anything has changed.
  const std::optional<Engine::RaycastHit> first = Utils::Util::GetRaycastHit(from, dir);
  if (!first || !first->collider || !first->collider->gameObject().CompareTag("Player")) return false;
  const std::optional<Engine::RaycastHit> wall = Utils::Util::GetRaycastHit(from, dir, "Wall");
  if (!wall) return false;
  if (mainTentacle) {
    mainTentacle->Shoot(wall->point, MainTentacleSpeed);
    const Engine::Vector3 struck = first->point;
    mainTentacle->onShootComplete = [this, struck] { AddTentacleEffect(struck); };
  }
  hero->SetDead();
  // A kinematic body ignores gravity and forces, so the corpse hangs in place until ReleaseLater
  // turns this off again.
  if (Engine::Rigidbody* body = hero->GetRootRagdollRigidbody()) body->SetIsKinematic(true);
  ReleaseLater(Engine::Ref<Hero>(hero));
  return true;
}

// The second delay is nested in the first and counts from the main tentacle's return: the tentacle
// leaves at 1.5 s and the body falls at 1.5 + 0.25 = 1.75 s after the strike.
void Venom::ReleaseLater(Engine::Ref<Hero> hero) {
  Later(
      [hero](Venom& venom) {
        if (venom.mainTentacle) venom.mainTentacle->EndShoot();
        venom.Later(
            [hero](Venom&) {
              if (Engine::Rigidbody* body = hero ? hero->GetRootRagdollRigidbody() : nullptr) body->SetIsKinematic(false);
            },
            ReleaseDelay);
      },
      PinTime);
}

// The token is taken at the time of the call, so a source replaced later does not revive an action
// cancelled before. The action gets the boss through a reference checked when the delay ends, not
// through a raw pointer.
void Venom::Later(std::function<void(Venom&)> action, float delay) {
  const Engine::Ref<Venom> self(this);
  Utils::Util::ActionDelay(
      [self, action = std::move(action)] {
        if (Venom* venom = self.get()) action(*venom);
      },
      delay, _tokenSource.Token())
      .Forget();
}

void Venom::CancelActions() {
  StopRoutine(_attackRoutine);
  // Cancel before replacing: pending actions hold the old source's token and must see it
  // cancelled, while actions queued from now on need a live one.
  _tokenSource.Cancel();
  _tokenSource = Engine::CancellationTokenSource();
  if (_movableProperty) _movableProperty->CancelActions();
  for (const Engine::Ref<Weapons::Tentacle>& tentacle : _tentacles)
    if (tentacle) tentacle->Clear();
  if (mainTentacle) mainTentacle->Clear();
}

void Venom::AddDamage() {
  BossEnemy::AddDamage();
  ResumePatrol();
}

}  // namespace Characters
