#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/persistent_call.h"
#include "engine/events/reference.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Testing {

// Types declared only for the data tests: a component with a field of every kind, a data
// asset, a nested record and a payload.
enum class TestMode { Idle, Run, Fly };

struct TestSkin {
  std::string title;
  int price = 0;
  Engine::Color tint;
  Engine::AnimationCurve curve;
  std::vector<int> levels;
};

// A data type derived from another, to load through the base.
struct TestRareSkin : TestSkin {
  bool sparkles = false;
};

struct TestSpawn {
  Engine::Ref<Engine::GameObject> object;
  int count = 0;
};

struct TestPayload {
  int value = 0;
};

class TestHolder : public Engine::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  double weight = 0.0;
  std::string label;
  TestMode mode = TestMode::Idle;
  Engine::Vector2 size;
  Engine::Vector3 offset;
  Engine::Quaternion turn;
  Engine::Color tint;
  Engine::AnimationCurve curve;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<TestHolder> partner;
  const TestSkin* skin = nullptr;
  Engine::Ref<Engine::GameObject> prefab;
  std::vector<Engine::Vector3> waypoints;
  std::vector<Engine::Ref<Engine::GameObject>> links;
  std::vector<bool> switches;
  TestSpawn spawn;
  std::vector<TestSpawn> spawns;
  std::vector<Engine::PersistentCall> onFire;
  Engine::IntReference lives;
  Engine::BoolReference sound;

  // Runtime state: not declared, so a copy starts without it.
  std::vector<std::string> calls;

  void Jump() { calls.push_back("Jump"); }
  void SetFlag(bool value) { calls.push_back("SetFlag " + std::to_string(value)); }
  void AddCount(int amount) { calls.push_back("AddCount " + std::to_string(amount)); }
  void SetSpeed(float value) { calls.push_back("SetSpeed " + std::to_string(value)); }
  void SetLabel(const std::string& value) { calls.push_back("SetLabel " + value); }
  void TakePayload(const TestPayload& payload) { calls.push_back("TakePayload " + std::to_string(payload.value)); }
  void Aim(Engine::Vector2 at) { calls.push_back("Aim " + std::to_string(at.x) + " " + std::to_string(at.y)); }
  void Explode();
};

// A holder subtype that is declared with its own base.
class TestSpecialHolder : public TestHolder {
 public:
  int bonus = 0;
};

// Writes its lifecycle calls, "<hook> <object name>", to one list shared by all instances.
class TestRecorder : public Engine::Behaviour {
 public:
  static std::vector<std::string>& Journal();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
};

}  // namespace Testing
