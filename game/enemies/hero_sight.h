#pragma once

#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/task.h"

namespace Characters {

class Enemy;
class Hero;

// What the enemies that watch for the hero share: the level's hero, whether an enemy sees him,
// and the start of their watch.
namespace HeroSight {

// The level's current hero; null without a level or a hero.
Hero* CurrentHero();
// Whether `enemy` and the level's hero both live: a watch goes on only while they do.
bool BothAlive(const Enemy& enemy);
// Whether `enemy`, alive and on screen, sees the hero's collider first along a ray from its
// chest to the hero's chest.
bool SeesHero(const Enemy& enemy);
// Ends once the level has started and `delay` seconds of game time more have passed; `token`
// must outlive the wait.
Engine::Task<> WaitForWatchStart(float delay, const Engine::CancellationToken& token);

}  // namespace HeroSight
}  // namespace Characters
