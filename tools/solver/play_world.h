#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/vector3.h"
#include "tools/solver/shot_player.h"

namespace Solver {

// Where a level stands while the hero idles: the hero's place and the enemies still alive.
struct LevelState {
  Engine::Vector3 hero;
  int place = 0;
  std::vector<bool> enemiesDead;
  // Chest positions of the live enemies, and where each stands.
  std::vector<Engine::Vector3> liveEnemies;
  std::vector<Engine::Vector3> liveFeet;
  // The killing props (saws, spike traps, flames, lasers) that are on.
  std::vector<Engine::Vector3> hazards;
  Engine::Vector3 chest;

  int LiveCount() const { return static_cast<int>(liveEnemies.size()); }
  // Equal keys for states a search need not tell apart (positions to a fifth of a unit).
  std::string Key() const;
};

// The play scene of one level template in a runtime of its own, headless and as fast as it
// goes: the managers, camera rig, level manager, game flow and aim from their prefab files,
// the level set up and started as the game does it, and rebuilt on demand as a retry does.
class PlayWorld {
 public:
  // `onAttempt`, when set, is called once the level is set up and after each retry.
  PlayWorld(const std::filesystem::path& assets, int templateNumber, std::function<void()> onAttempt = {});
  ~PlayWorld();

  // True when the level was set up and its hero came to rest.
  bool ready() const { return ready_; }
  // Back to the start of the attempt: a retry, then play, then rest; false if it does not rest.
  bool Reset();
  ShotOutcome Shoot(float angle) { return player_.Shoot(angle); }
  ShotOutcome HoldStill() { return player_.HoldStill(); }
  LevelState State() const;
  // Whether the level holds something that can kill the hero: a killing prop (saw, spike trap,
  // flame, laser) or an enemy of a kind that harms him. Every kind and boss does but the
  // harmless ones and those that only warn, push or bounce him: the shield bearers, the fire
  // carrier and the brute.
  bool CanKillTheHero() const;

 private:
  std::unique_ptr<Engine::Runtime> runtime_;
  std::filesystem::path dataFolder_;
  ShotPlayer player_;
  std::function<void()> onAttempt_;
  bool ready_ = false;
};

}  // namespace Solver
