/*
 * Loads level templates, keeps the current level and prepares the next one in the background.
 * SetUp loads from a number over several frames and raises levelLoaded at the end, while
 * SetUpTemporary builds an inactive level that ConvertTemporaryLevelToCurrentLevel can swap in at
 * once. Both paths meet in SetUpCurrentLevelComponents, which plays a copy of the dynamic objects
 * and keeps the original switched off as a master. Retry and Revive copy from that master, so it
 * must stay unplayed.
 */
#include "game/managers/level_manager.h"

#include "engine/core/object_functions.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/data/declaration.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/frame_wait.h"
#include "game/characters/aim_controller.h"
#include "game/core/constants.h"
#include "game/managers/camera_manager.h"
#include "game/managers/game_manager.h"

namespace Managers {
namespace {

const Engine::Declaration<LevelManager> levelManagerDeclaration =
    Engine::Declaration<LevelManager>("LevelManager")
        .Field("levelTexts", &LevelManager::levelTexts)
        .Field("game_CurrentLevelId", &LevelManager::game_CurrentLevelId)
        .Field("var_ResourceLevelId", &LevelManager::var_ResourceLevelId)
        .Method("SetUpTemporary", &LevelManager::SetUpTemporary)
        .Method("Retry", &LevelManager::Retry)
        .Method("DestroyLevel", &LevelManager::DestroyLevel);

// The templates a level beyond the last one may play: 2 up to, not including, the last.
constexpr int FirstRandomTemplate = 2;
// Played in place of a template that cannot be loaded.
constexpr int FallbackTemplate = 1;

// A static inside a function is built on first use, so the path can be set at any point of
// start-up.
std::string& TemplateForEveryLevel() {
  static std::string path;
  return path;
}

}  // namespace

// Template 7 gives "Levels/Level7", unless one path has been set for every level.
std::string LevelManager::LevelPath(int templateNumber) {
  if (!TemplateForEveryLevel().empty()) return TemplateForEveryLevel();
  return "Levels/Level" + std::to_string(templateNumber);
}

void LevelManager::UseTemplateForEveryLevel(std::string path) { TemplateForEveryLevel() = std::move(path); }

// If the limit were 10, level 10 would play template 10 and level 11 a random one from 2 to 9.
// Each call draws anew, so callers keep the result instead of asking twice.
int LevelManager::GetLevelId(int levelId) {
  if (levelId <= Korvo::Constants::LevelStartRandomLevels) return levelId;
  return Engine::Random::Range(FirstRandomTemplate, Korvo::Constants::LevelStartRandomLevels);
}

// Leaves the currentLevel reference itself for the caller to replace or reset.
void LevelManager::DestroyCurrentLevelObject() {
  if (currentLevel) Engine::Destroy(&currentLevel->gameObject());
}

void LevelManager::DiscardPreload() {
  // Stopped first, otherwise the routine could go on and store a new preload after this clean-up.
  StopRoutine(_temporaryRoutine);
  if (_temporaryLevel) Engine::Destroy(&_temporaryLevel->gameObject());
  _temporaryLevel.Reset();
  _loadTemporaryLevel = false;
}

void LevelManager::SetUp(int level) {
  DestroyCurrentLevelObject();
  DiscardPreload();
  StartRoutine(LoadLevel(level));
}

void LevelManager::SetUpTemporary() {
  DiscardPreload();
  _temporaryRoutine = StartRoutine(LoadTemporaryLevel());
}

Level* LevelManager::InstantiateTemplate(int templateNumber) {
  const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(LevelPath(templateNumber));
  return original ? Engine::Instantiate(original->GetComponent<Level>(), &transform()) : nullptr;
}

// templateNumber is changed to the fallback when that is tried, so the caller learns what is
// really played. Null means the fallback failed as well; when it was the one asked for, it is not
// tried twice.
Level* LevelManager::InstantiateTemplateOrFirst(int& templateNumber, const char* failLine) {
  if (Level* level = InstantiateTemplate(templateNumber)) return level;
  Engine::Debug::LogError(failLine);
  if (templateNumber == FallbackTemplate) return nullptr;
  Engine::Debug::LogWarning("LevelManager: template " + std::to_string(templateNumber) + " cannot be loaded; template " +
                            std::to_string(FallbackTemplate) + " is played");
  templateNumber = FallbackTemplate;
  return InstantiateTemplate(templateNumber);
}

Engine::Routine LevelManager::LoadLevel(int level) {
  int templateNumber = GetLevelId(level);
  var_ResourceLevelId.SetValue(templateNumber);
  levelLoaded = false;
  co_await Engine::NextFrame();
  Level* loaded = InstantiateTemplateOrFirst(templateNumber, "LevelManager.SetUp: Load level fail");
  // Written again because the fallback may have replaced the number published before the wait.
  var_ResourceLevelId.SetValue(templateNumber);
  if (!loaded) {
    // Nothing to play, but the flow waiting for the level must not wait for ever.
    Engine::Debug::LogError("LevelManager: no template can be loaded; level " + std::to_string(level) + " has no level");
    levelLoaded = true;
    co_return;
  }
  SetUpCurrentLevelComponents(loaded, templateNumber);
  co_await Engine::NextFrame();
  levelLoaded = true;
}

Engine::Routine LevelManager::LoadTemporaryLevel() {
  _loadTemporaryLevel = false;
  co_await Engine::NextFrame();
  int templateNumber = GetLevelId(game_CurrentLevelId.value());
  Level* loaded = InstantiateTemplateOrFirst(templateNumber, "LevelManager.LoadTemporaryLevel: Load level fail");
  if (!loaded) co_return;
  // Stored before the next wait, so that DiscardPreload can destroy a level whose preload is not
  // finished yet.
  _temporaryLevel = loaded;
  _temporaryTemplateNumber = templateNumber;
  loaded->gameObject().SetActive(false);
  co_await Engine::NextFrame();
  _loadTemporaryLevel = true;
}

// Does nothing until the preload is complete, leaving currentLevel unchanged; GameManager relies
// on that to notice a missing preload.
void LevelManager::ConvertTemporaryLevelToCurrentLevel() {
  if (!_loadTemporaryLevel || !_temporaryLevel) return;
  DestroyCurrentLevelObject();
  var_ResourceLevelId.SetValue(_temporaryTemplateNumber);
  Level* level = _temporaryLevel.get();
  // Done before the level is switched on, so its master subtree is already off when the level
  // appears.
  SetUpCurrentLevelComponents(level, game_CurrentLevelId.value());
  level->gameObject().SetActive(true);
  // Without this, the next DiscardPreload would destroy the level now in play.
  _temporaryLevel.Reset();
  levelLoaded = true;
}

void LevelManager::SetUpCurrentLevelComponents(Level* level, int id) {
  currentLevel = level;
  level->id = id;
  SetLevelTexts();
  currentDynamicObjects.Reset();
  if (level->dynamicObjects) {
    // Copied while the master is still on, so the copy is active without further steps.
    currentDynamicObjects = Engine::Instantiate(level->dynamicObjects.get(), &level->transform());
    level->dynamicObjects->gameObject().SetActive(false);
  }
  SetupCharacters();
  if (GameManager* game = GameManager::Instance()) game->ResetFlags();
  // The win screen's preload of the next level finds its template loaded.
  const int next = game_CurrentLevelId.value() + 1;
  // Past the limit the template is drawn at random when the level loads, so there is no path to
  // prepare.
  if (next >= 1 && next <= Korvo::Constants::LevelStartRandomLevels)
    Engine::AssetDatabase::Current().Preload(LevelPath(next));
}

void LevelManager::SetLevelTexts() {
  if (!currentLevel) return;
  const std::string label = LevelLabel + std::to_string(game_CurrentLevelId.value());
  for (const auto& text : levelTexts)
    if (text) text->SetText(label);
}

// Both are emptied first, so a level without dynamic objects does not keep the characters of the
// one before.
void LevelManager::SetupCharacters() {
  currentEnemies.clear();
  currentHero.Reset();
  if (!currentDynamicObjects) return;
  const Engine::GameObject& live = currentDynamicObjects->gameObject();
  for (Characters::Enemy* enemy : live.GetComponentsInChildren<Characters::Enemy>()) currentEnemies.emplace_back(enemy);
  currentHero = live.GetComponentInChildren<Characters::Hero>();
}

void LevelManager::Retry() {
  if (!currentLevel) return;
  const DynamicObjects* master = nullptr;
  // The master is recognised by being switched off, as the copy in play is active. Without one,
  // the retry leaves the level as it is.
  for (const DynamicObjects* candidate : currentLevel->gameObject().GetComponentsInChildren<DynamicObjects>(true))
    if (!candidate->gameObject().activeSelf()) {
      master = candidate;
      break;
    }
  if (!master) return;
  DynamicObjects* copy = Engine::Instantiate(master, &currentLevel->transform());
  // A copy of the switched-off master is switched off too, so it has to be turned on here.
  copy->gameObject().SetActive(true);
  if (currentDynamicObjects) Engine::Destroy(&currentDynamicObjects->gameObject());
  currentDynamicObjects = copy;
  SetupCharacters();
  for (int i = 0; i < transform().childCount(); ++i) {
    const Engine::GameObject& child = transform().GetChild(i)->gameObject();
    // Skips a preloaded level waiting among the children, which is inactive.
    if (!child.alive() || !child.activeSelf()) continue;
    if (Level* level = child.GetComponent<Level>()) {
      currentLevel = level;
      break;
    }
  }
}

// Replaces only the hero, with a copy of the master's, inside the subtree in play; the enemies
// keep their state.
Engine::Task<> LevelManager::Revive() {
  if (!currentLevel || !currentLevel->dynamicObjects || !currentDynamicObjects) co_return;
  const Characters::Hero* master = currentLevel->dynamicObjects->gameObject().GetComponentInChildren<Characters::Hero>();
  if (!master) co_return;
  if (currentHero) Engine::Destroy(&currentHero->gameObject());
  currentHero = Engine::Instantiate(master, &currentDynamicObjects->transform());
  if (Characters::AimController* aim = Characters::AimController::Instance()) aim->SetHero(currentHero.get());
  if (GameManager* game = GameManager::Instance()) game->ResetFlags();
  if (CameraManager* camera = CameraManager::Instance()) co_await camera->SetTarget(&currentHero->transform());
}

void LevelManager::StartCountPlayedTime() {
  // Unscaled time, so slow motion does not shorten the count.
  _timer = Engine::Time::unscaledTime();
  _playedTime.reset();
}

// The first call after a start fixes the result: started at 100 and first asked at 142.5, it keeps
// returning 42.5 until StartCountPlayedTime runs again.
float LevelManager::GetPlayedTime() {
  if (!_playedTime) _playedTime = Engine::Time::unscaledTime() - _timer;
  return *_playedTime;
}

// A preload in progress is left alone, unlike in SetUp.
void LevelManager::DestroyLevel() {
  DestroyCurrentLevelObject();
  currentLevel.Reset();
  currentEnemies.clear();
  currentDynamicObjects.Reset();
}

}  // namespace Managers
