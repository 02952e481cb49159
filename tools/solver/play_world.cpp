/*
 * Builds a playable level inside a private runtime and lets a search shoot, read the resting state
 * and start again. The constructor loads the scene's prefabs, sets up the requested template,
 * starts play and waits for the hero to rest; Reset repeats the later part of that by a retry.
 * Shots and waiting go through the shot player, which works on the same runtime. The managers are
 * reached through their global instances, and both ways of starting an attempt seed the random
 * numbers first, so that equal lines lead to equal states.
 */
#include "tools/solver/play_world.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/variable.h"
#include "engine/platform/platform_system.h"
#include "game/blocks/kill_hazard.h"
#include "game/blocks/laser.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"
#include "game/enemies/fire_enemy.h"
#include "game/enemies/harmless_enemy.h"
#include "game/enemies/harmless_gurnik_enemy.h"
#include "game/enemies/hulk_enemy.h"
#include "game/enemies/shield_enemy.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/time_manager.h"

namespace Solver {
namespace {

// Seconds a set-up or retry may take to come to rest.
constexpr float SetUpSeconds = 8.0f;

// Every attempt draws the same random numbers (the kinds' pauses and idle moves), so a line
// replayed from a retry reaches the state it reached before, and a search its same result.
constexpr std::uint32_t AttemptSeed = 1;

// The process id keeps parallel runs apart and the counter keeps worlds within one process apart.
// Removing the path clears what an earlier process with the same id may have left; the folder is
// not created here.
std::filesystem::path FreshFolder() {
  static int counter = 0;
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("webswing-solver-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(folder);
  return folder;
}

// Snaps a coordinate to fifths of a unit: 1.28 gives 6 (from 6.4) and 1.32 gives 7 (from 6.6), so
// two close positions can still fall on different sides of a step.
int Rounded(float value) { return static_cast<int>(std::lround(value * 5.0f)); }

}  // namespace

// A hero of place 1 at (1.2, -0.4) with the second of two enemies dead gives "1:6,-2:01". Where
// the enemies and hazards are is not part of the key, so states that differ only in that count as
// one.
std::string LevelState::Key() const {
  std::string key = std::to_string(place) + ":" + std::to_string(Rounded(hero.x)) + "," + std::to_string(Rounded(hero.y)) + ":";
  for (const bool dead : enemiesDead) key += dead ? '1' : '0';
  return key;
}

// The player is built on the runtime, so runtime_ must stay declared before player_. Every early
// return below leaves ready_ false, which callers have to check before they shoot.
PlayWorld::PlayWorld(const std::filesystem::path& assets, int templateNumber, std::function<void()> onAttempt)
    : runtime_(std::make_unique<Engine::Runtime>()),
      dataFolder_(FreshFolder()),
      player_(*runtime_),
      onAttempt_(std::move(onAttempt)) {
  Engine::PlatformSystem& platform = runtime_->GetSystem<Engine::PlatformSystem>();
  // The data folder and the asset root are set before any prefab is loaded, since the managers
  // come to life in the loop below.
  platform.SetDataFolder(dataFolder_.string());
  platform.urlOpener().SetProgram("");
  Engine::AssetDatabase::Current().SetRoot(assets);
  for (const char* path : {"Prefabs/Main/Managers", "Prefabs/Main/CameraRig", "Prefabs/Main/Level", "Prefabs/Main/GameFlow",
                           "Prefabs/Main/Aim"})
    if (const Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(path)) Engine::Instantiate(prefab);
  // Without these two managers, as when their prefabs did not load, there is nothing to play.
  Managers::GameManager* game = Managers::GameManager::Instance();
  Managers::LevelManager* levels = Managers::LevelManager::Instance();
  if (!game || !levels) return;
  Engine::Resources::Load<Engine::BoolVariable>("Shared/game_CloseTutorial")->SetValue(true);
  game->game_CurrentLevelId.SetValue(templateNumber);
  // The seed comes before the set-up, so that whatever the set-up draws is repeatable as well.
  Engine::Random::InitState(AttemptSeed);
  game->SetUpLevel(false).Forget();
  // The set-up was only started above; the frames run here carry it on until the level is loaded
  // or the time is up.
  runtime_->RunUntil([levels] { return levels->levelLoaded; }, SetUpSeconds, ShotPlayer::FrameTime);
  // A different id means that another level than the one asked for was set up, and a result from
  // it would be credited to the wrong template.
  if (!levels->currentHero || levels->currentLevel->id != templateNumber) return;
  game->Play();
  if (onAttempt_) onAttempt_();
  ready_ = player_.Settle(SetUpSeconds);
}

// The runtime goes first, so nothing in it can still write to the folder while that is deleted.
// The error code keeps a failed removal from throwing out of the destructor.
PlayWorld::~PlayWorld() {
  runtime_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder_, ignored);
}

bool PlayWorld::Reset() {
  Managers::GameManager* game = Managers::GameManager::Instance();
  // Seeding again with the same value before the retry makes this attempt draw the numbers from
  // the start of the sequence.
  Engine::Random::InitState(AttemptSeed);
  game->DoRetry();
  // A retry without the death before it (after a shot that stuck) may find time still slowed
  // by the warning of a hero now gone.
  if (Managers::TimeManager* time = Managers::TimeManager::Instance()) time->DisableSlowMotion();
  game->Play();
  // This runs after each retry because the enemies it changed belonged to the attempt before; it
  // comes before the wait for rest, as in the constructor.
  if (onAttempt_) onAttempt_();
  return player_.Settle(SetUpSeconds);
}

// Needs a loaded level manager and a living scene with a hero, as both are used without a test;
// call it after a successful start or a shot that ended idle.
LevelState PlayWorld::State() const {
  LevelState state;
  const Managers::LevelManager& levels = *Managers::LevelManager::Instance();
  const Characters::Hero& hero = *levels.currentHero;
  state.hero = hero.transform().position();
  state.chest = hero.chest ? hero.chest->position() : state.hero;
  state.place = static_cast<int>(hero.placeType);
  for (const auto& enemy : levels.currentEnemies) {
    // An enemy that is gone counts as dead but keeps its place in the list, so each digit of the
    // key goes on meaning the same enemy.
    const bool dead = !enemy || enemy->isDead;
    state.enemiesDead.push_back(dead);
    if (dead) continue;
    state.liveEnemies.push_back(enemy->chest ? enemy->chest->position() : enemy->transform().position());
    state.liveFeet.push_back(enemy->transform().position());
  }
  if (!levels.currentLevel) return state;
  const Engine::GameObject& level = levels.currentLevel->gameObject();
  // Unlike CanKillTheHero, this leaves out inactive hazards: an aim at one that is off now would
  // bring nothing.
  for (const Blocks::KillHazard* hazard : level.GetComponentsInChildren<Blocks::KillHazard>())
    state.hazards.push_back(hazard->transform().position());
  for (const Blocks::Laser* laser : level.GetComponentsInChildren<Blocks::Laser>())
    state.hazards.push_back(laser->transform().position());
  return state;
}

bool PlayWorld::CanKillTheHero() const {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  // A level that did not load also answers false, the same as one without dangers.
  if (!levels || !levels->currentLevel) return false;
  const Engine::GameObject& level = levels->currentLevel->gameObject();
  if (!level.GetComponentsInChildren<Blocks::KillHazard>(true).empty() || !level.GetComponentsInChildren<Blocks::Laser>(true).empty())
    return true;
  for (const Characters::Enemy* enemy : level.GetComponentsInChildren<Characters::Enemy>(true)) {
    // The casts also match classes derived from these kinds. An enemy kind not listed here counts
    // as lethal, so a new harmless one has to be added or its levels will be searched for a loss.
    const bool harmless = dynamic_cast<const Characters::HarmlessEnemy*>(enemy) ||
                          dynamic_cast<const Characters::Gurnik::HarmlessGurnikEnemy*>(enemy) ||
                          dynamic_cast<const Characters::ShieldEnemy*>(enemy) ||
                          dynamic_cast<const Characters::FireEnemy*>(enemy) || dynamic_cast<const Characters::HulkEnemy*>(enemy);
    if (!harmless) return true;
  }
  return false;
}

}  // namespace Solver
