#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/collection.h"
#include "engine/events/game_event.h"
#include "engine/events/variable.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "game/characters/aim_controller.h"
#include "game/characters/hero.h"
#include "game/core/level_events.h"
#include "game/enemies/enemy.h"
#include "game/managers/camera_manager.h"
#include "game/managers/character_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/services/ad_result.h"
#include "support/engine_fixture.h"

namespace Testing {

inline std::string Describe() { return ""; }
inline std::string Describe(const std::string& text) { return " " + text; }
inline std::string Describe(int value) { return " " + std::to_string(value); }
inline std::string Describe(const Korvo::StartLevel& start) {
  return " level " + std::to_string(start.levelId) + " enemies " + std::to_string(start.enemyCount);
}
inline std::string Describe(const Korvo::FinishLevel& finish) {
  return " level " + std::to_string(finish.levelId) + (finish.isWin ? " won in " : " lost in ") +
         std::to_string(finish.timePlayed) + " s";
}

// The raises of the watched shared events as lines, in order: "PanelShow Win", "KillEnemy 2".
class EventTrail {
 public:
  template <class... Payload>
  void Watch(Engine::GameEventT<Payload...>* event, std::string label) {
    auto probe = std::make_unique<Probe<Payload...>>(lines, std::move(label));
    event->RegisterListener(*probe);
    probes_.push_back(std::move(probe));
  }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

  std::vector<std::string> lines;

 private:
  struct ProbeBase {
    virtual ~ProbeBase() = default;
  };
  template <class... Payload>
  struct Probe final : ProbeBase, Engine::EventListener<Payload...> {
    Probe(std::vector<std::string>& lines, std::string label) : lines(lines), label(std::move(label)) {}
    void OnEventRaised(const Payload&... payload) override { lines.push_back(label + Describe(payload...)); }
    std::vector<std::string>& lines;
    std::string label;
  };
  // The events live as long as the run and never call a probe after it.
  std::vector<std::unique_ptr<ProbeBase>> probes_;
};

// The play scene's managers, camera rig, level manager and game flow from their prefab files and
// an aim controller, with test level templates: 1 holds the hero and two enemies, 2 the
// hero, an enemy and a boss, and 3 is missing. The shared events of the flow are watched.
class GameFlowTest : public EngineTest {
 protected:
  GameFlowTest() {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Current();
    assets.SetRoot(WEBSWING_SOURCE_DIR "/assets/Tests/GameFlow");
    for (const int level : {1, 2, 3}) Engine::Resources::Load<Engine::GameObject>(Managers::LevelManager::LevelPath(level));
    assets.SetRoot(WEBSWING_SOURCE_DIR "/assets");
    for (const char* path : {"Prefabs/Main/Managers", "Prefabs/Main/CameraRig", "Prefabs/Main/Level", "Prefabs/Main/GameFlow"})
      Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>(path));
    currentLevelId = Shared<Engine::IntVariable>("game_CurrentLevelId");
    levels = Managers::LevelManager::Instance();
    aim = Engine::GameObject::Create("AimController")->AddComponent<Characters::AimController>();
    game = Managers::GameManager::Instance();
    characters = Managers::CharacterManager::Instance();
    cameras = Managers::CameraManager::Instance();
    for (const char* name : {"event_SaveData", "event_LoadingPanelShow", "event_LoadingPanelHide", "event_BannerAdsShow",
                             "event_AppOpenAdsShow"})
      trail.Watch(Shared<Engine::GameEvent>(name), std::string(name).substr(6));
    for (const char* name : {"event_PanelShow", "event_PanelHide", "event_PanelActive", "event_InterstitialAdsShow"})
      trail.Watch(Shared<Engine::StringGameEvent>(name), std::string(name).substr(6));
    trail.Watch(Shared<Engine::IntGameEvent>("event_KillEnemy"), "KillEnemy");
    trail.Watch(Shared<Korvo::StartLevelGameEvent>("event_StartLevel"), "StartLevel");
    trail.Watch(Shared<Korvo::FinishLevelGameEvent>("event_FinishLevel"), "FinishLevel");
  }

  template <class T>
  static T* Shared(const std::string& name) {
    return Engine::Resources::Load<T>("Shared/" + name);
  }

  // Sets the level up as the first set-up does and runs until the cameras follow its hero.
  void SetUpLevel(int level) {
    currentLevelId->SetValue(level);
    game->SetUpLevel(false).Forget();
    runtime().RunUntil([this] { return levels->levelLoaded; }, 1.0f);
    runtime().RunFor(0.1f);
  }
  // A level set up and started, the tutorial already closed.
  void Start(int level) {
    Shared<Engine::BoolVariable>("game_CloseTutorial")->SetValue(true);
    SetUpLevel(level);
    game->Play();
  }
  // Wins level 1 and waits for the win screen's turn.
  void WinFirstLevel() {
    Start(1);
    KillAllEnemies();
    runtime().RunFor(3.5f);
  }
  // Loses level 1 for the `losses`-th time and waits for the lose screen's turn.
  void LoseFirstLevel(int losses) {
    Start(1);
    Shared<Engine::IntVariable>("var_LoseCount")->SetValue(losses - 1);
    hero()->SetDead();
    runtime().RunFor(2.0f);
  }
  Characters::Hero* hero() const { return levels->currentHero.get(); }
  Characters::Enemy* enemy(int index) const { return levels->currentEnemies.at(static_cast<std::size_t>(index)).get(); }
  void KillAllEnemies() {
    for (std::size_t i = 0; i < levels->currentEnemies.size(); ++i) enemy(static_cast<int>(i))->SetDead();
  }
  bool SlowCameraOn() const { return cameras->slowCamera->gameObject().activeSelf(); }
  // A touch pressed on the next frame and held.
  void HoldTouch() {
    Engine::ScriptedInput script;
    script.AtFrame(Engine::Time::frameCount() + 1, Engine::PointerAction::Press, 500, 500);
    runtime().GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(std::move(script)));
    Step();
  }
  // Clip names of the sounds started so far, in order.
  std::vector<std::string> Sounds() {
    auto& backend = dynamic_cast<Engine::RecordingAudioBackend&>(runtime().GetSystem<Engine::AudioSystem>().backend());
    std::vector<std::string> clips;
    for (const auto& e : backend.EventsOfType(Engine::AudioEventType::Start)) clips.push_back(e.clip);
    return clips;
  }
  static Korvo::Ads::AdResult Answer(const std::string& placement) {
    Korvo::Ads::AdResult result;
    result.placement = placement;
    return result;
  }

  Engine::IntVariable* currentLevelId = nullptr;
  Managers::LevelManager* levels = nullptr;
  Characters::AimController* aim = nullptr;
  Managers::GameManager* game = nullptr;
  Managers::CharacterManager* characters = nullptr;
  Managers::CameraManager* cameras = nullptr;
  EventTrail trail;
};

}  // namespace Testing
