#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/reference.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/task.h"
#include "engine/ui/text.h"
#include "game/characters/hero.h"
#include "game/core/scene_instance.h"
#include "game/enemies/enemy.h"
#include "game/managers/dynamic_objects.h"
#include "game/managers/level.h"

namespace Managers {

// Turns a level number into a playable level: loads its template under the manager, keeps the
// template's dynamic subtree as an inactive master and plays on a live copy of it, rebuilds
// that copy on a retry, puts a fresh hero in on a revive, preloads the next level, and counts
// the attempt's played time. The rest of the game reaches the level through it.
class LevelManager : public Engine::Behaviour, public Korvo::SceneInstance<LevelManager> {
 public:
  // The resource of a template number; the chosen template instead while one is set.
  static std::string LevelPath(int templateNumber);
  // Plays the template at `path` (a resource path) for every level; empty goes back to each
  // level's own. Set by the game program's `--level` option.
  static void UseTemplateForEveryLevel(std::string path);
  // Up to the last template a level is its own template; beyond, one drawn from 2 to 69.
  static int GetLevelId(int levelId);

  // Destroys the current level and any preload, then loads the level's template over the next
  // frames. A template that cannot be loaded is replaced by the first; when that fails too the
  // level counts as loaded with nothing in it, so nobody waits for it for ever.
  void SetUp(int level);
  // Loads the template of the current level number, inactive, for a later take-over; an earlier
  // preload is discarded.
  void SetUpTemporary();
  // Makes the finished preload the current level, whose template then becomes
  // `var_ResourceLevelId`; nothing without one.
  void ConvertTemporaryLevelToCurrentLevel();
  void SetUpCurrentLevelComponents(Level* level, int id);
  void SetLevelTexts();
  void SetupCharacters();
  // A fresh live copy from the master: killed enemies back, dropped objects gone.
  void Retry();
  // A fresh hero from the master in place of the dead one; the enemies stay as they are.
  Engine::Task<> Revive();
  void StartCountPlayedTime();
  // Unscaled seconds from the start of the attempt to the first query, fixed from then on.
  float GetPlayedTime();
  void DestroyLevel();

  std::vector<Engine::Ref<Engine::Text>> levelTexts;
  Engine::IntReference game_CurrentLevelId;
  Engine::IntReference var_ResourceLevelId;
  bool levelLoaded = false;
  Engine::Ref<Level> currentLevel;
  // The live copy of the level's dynamic subtree, under which pop-ups and dropped weapons go.
  Engine::Ref<DynamicObjects> currentDynamicObjects;
  Engine::Ref<Characters::Hero> currentHero;
  std::vector<Engine::Ref<Characters::Enemy>> currentEnemies;

  static constexpr const char* LevelLabel = "关卡 ";

 protected:
  void Awake() override { RegisterIfEmpty(this); }

 private:
  Engine::Routine LoadLevel(int level);
  Engine::Routine LoadTemporaryLevel();
  // A copy of the template under the manager, or null.
  Level* InstantiateTemplate(int templateNumber);
  // A copy of the template, or else, with `failLine` as an error and a warning, of the first
  // template, whose number then replaces `templateNumber`; null when
  // neither loads.
  Level* InstantiateTemplateOrFirst(int& templateNumber, const char* failLine);
  void DestroyCurrentLevelObject();
  // Stops a preload still loading and destroys a loaded one: only the level in play sets
  // `var_ResourceLevelId`, and no orphan level stays behind.
  void DiscardPreload();

  bool _loadTemporaryLevel = false;
  Engine::Ref<Level> _temporaryLevel;
  int _temporaryTemplateNumber = 0;
  Engine::RoutineHandle _temporaryRoutine;
  float _timer = 0.0f;
  std::optional<float> _playedTime;
};

}  // namespace Managers
