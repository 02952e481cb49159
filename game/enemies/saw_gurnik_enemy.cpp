/*
 * Patrols by way of a movable property and adds what is special to this enemy at its start, its
 * death and its kill of the hero. The property does the walking and calls back when a move
 * finishes; death and a successful attack both stop it through CancelActions.
 */
#include "game/enemies/saw_gurnik_enemy.h"

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/delay_wait.h"
#include "game/core/util.h"
#include "game/enemies/weapons/gurnik_saw.h"

namespace Characters::Gurnik {
namespace {

const Engine::Declaration<SawGurnikEnemy> sawGurnikEnemyDeclaration =
    Engine::Declaration<SawGurnikEnemy>("SawGurnikEnemy").Base<Enemy>().Field("props", &SawGurnikEnemy::props);

constexpr int LaughVariants = 3;

}  // namespace

std::vector<std::string> SawGurnikEnemy::BodyPartNames() const { return Utils::Util::GetGurnikBodyPartNames(); }

void SawGurnikEnemy::Awake() {
  Enemy::Awake();
  _movableProperty = BindProperty<EnemyProperties::MovableProperty>();
  if (!_movableProperty) {
    Engine::Debug::LogWarning("SawGurnikEnemy " + name() + ": no MovableProperty; it stands still");
    return;
  }
  // Each finished move puts the body back to an idle clip, in place of the one it moved with.
  _movableProperty->onMoveFinish = [this] { ChangeIdleAnimationState(false); };
}

void SawGurnikEnemy::Start() {
  Enemy::Start();
  if (_movableProperty) _movableProperty->CheckToMove();
}

void SawGurnikEnemy::CancelActions() {
  if (_movableProperty) _movableProperty->CancelActions();
}

void SawGurnikEnemy::SetDead() {
  CancelActions();
  for (const auto& prop : props)
    if (prop) prop->Drop();
  // The weapon may be of another type or absent; the cast then gives null and just the saw's stop
  // is skipped.
  if (auto* saw = dynamic_cast<Weapons::Gurnik::Saw*>(enemyWeapon.get())) saw->SetActive(false);
  Enemy::SetDead();
}

// Stopping the patrol first keeps the body in place for the laugh, which gives way to idle after
// 0.15 + 1.8 = 1.95 s.
Engine::Task<> SawGurnikEnemy::OnSuccessfulAttack() {
  CancelActions();
  co_await Engine::Delay(LaughDelay);
  ChangeAnimationState(Utils::Util::GetRandomAnimationState("Laugh", 1, LaughVariants), StateTransition);
  co_await Engine::Delay(LaughDuration);
  ChangeAnimationState("Idle", StateTransition);
}

}  // namespace Characters::Gurnik
