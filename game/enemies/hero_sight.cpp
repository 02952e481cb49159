/*
 * Answers what an enemy's watch loop asks: who the hero is, whether both live, whether he is in
 * view and when to begin looking. The hero is looked up afresh through the level manager at each
 * call, so a change of hero is picked up and a missing manager counts as no hero.
 */
#include "game/enemies/hero_sight.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/tasks/condition_wait.h"
#include "engine/tasks/delay_wait.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"
#include "game/managers/camera_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"

namespace Characters::HeroSight {

Hero* CurrentHero() {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  return levels ? levels->currentHero.get() : nullptr;
}

bool BothAlive(const Enemy& enemy) {
  const Hero* hero = CurrentHero();
  return !enemy.isDead && hero && !hero->isDead;
}

bool SeesHero(const Enemy& enemy) {
  const Hero* hero = CurrentHero();
  if (!hero || enemy.isDead) return false;
  const Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  // An enemy off screen sees nothing, and the ray is not cast for it.
  if (!cameras || !cameras->CheckObjectIsVisible(enemy.GetComponent<Engine::Collider>())) return false;
  const Engine::Vector3 from = enemy.chest ? enemy.chest->position() : enemy.transform().position();
  const Engine::Vector3 to = hero->chest ? hero->chest->position() : hero->transform().position();
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(from, (to - from).normalized(), hit)) return false;
  // Only the first collider on the ray counts, so anything without the tag that stands in between
  // blocks the view.
  return hit.collider && hit.collider->gameObject().CompareTag("Player");
}

Engine::Task<> WaitForWatchStart(float delay, const Engine::CancellationToken& token) {
  // Polls the manager on each check, so one that does not exist yet simply means the level has not
  // started.
  co_await Engine::WaitUntil(
      [] {
        const Managers::GameManager* game = Managers::GameManager::Instance();
        return game && game->startLevel;
      },
      token);
  co_await Engine::Delay(delay, token);
}

}  // namespace Characters::HeroSight
