#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/diagnostics/debug.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/tasks/operation_canceled.h"
#include "engine/tasks/task.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"
#include "support/engine_fixture.h"

namespace Testing {

// How an awaited task ended.
struct TaskOutcome {
  bool done = false;
  bool cancelled = false;
};

// Awaits `task` and notes its end in `outcome`, which must outlive it.
inline Engine::Task<> Watch(Engine::Task<> task, TaskOutcome& outcome) {
  try {
    co_await task;
    outcome.done = true;
  } catch (const Engine::OperationCanceled&) {
    outcome.cancelled = true;
  }
}

// Calls `onLine` with each log line as it is written.
class LogProbe final : public Engine::LogSink {
 public:
  explicit LogProbe(std::function<void(const std::string&)> onLine) : onLine_(std::move(onLine)) {}
  void Write(const Engine::LogEntry& entry) override { onLine_(entry.message); }

 private:
  std::function<void(const std::string&)> onLine_;
};

// The play scene's managers and camera rig from their prefab files, with the hero and plain
// enemy prefabs and wall blocks at hand.
class PlaySceneTest : public EngineTest {
 protected:
  PlaySceneTest() {
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    for (const char* path : {"Prefabs/Main/Managers", "Prefabs/Main/CameraRig", "Prefabs/Main/Level", "Prefabs/Main/GameFlow"})
      Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>(path));
  }

  template <class T>
  T* Spawn(const char* prefab, Engine::Vector3 position) {
    const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(prefab);
    Engine::GameObject* copy = Engine::Instantiate(original, position, Engine::Quaternion::Euler(0, 90, 0));
    return copy->GetComponent<T>();
  }
  Characters::Hero* SpawnHero(Engine::Vector3 position = {}) {
    return Spawn<Characters::Hero>("Prefabs/Characters/Hero", position);
  }
  Characters::Enemy* SpawnEnemy(Engine::Vector3 position = {}) {
    return Spawn<Characters::Enemy>("Prefabs/Characters/Enemy", position);
  }
  // A block on the layer "Wall".
  Engine::BoxCollider* Block(Engine::Vector3 center, Engine::Vector3 size) {
    Engine::GameObject* block = Engine::GameObject::Create("Block");
    block->SetLayer(Engine::LayerMask::NameToLayer("Wall"));
    block->transform().SetPosition(center);
    block->transform().SetLocalScale(size);
    return block->AddComponent<Engine::BoxCollider>();
  }

  // Clip names of the sounds started so far, in order.
  std::vector<std::string> Sounds() {
    auto& backend = dynamic_cast<Engine::RecordingAudioBackend&>(runtime().GetSystem<Engine::AudioSystem>().backend());
    std::vector<std::string> clips;
    for (const auto& e : backend.EventsOfType(Engine::AudioEventType::Start)) clips.push_back(e.clip);
    return clips;
  }
};

}  // namespace Testing
