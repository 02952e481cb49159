#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/raycast_hit.h"
#include "game/characters/hero.h"
#include "play_scene.h"

namespace Characters {

// Reaches the hero's private state that the shot and the sequences read and write.
class HeroSequenceTestAccess {
 public:
  explicit HeroSequenceTestAccess(Hero& hero) : hero_(hero) {}
  bool& isMoving() { return hero_._isMoving; }
  bool& attack() { return hero_._attack; }
  bool& repel() { return hero_._repel; }
  bool flip() const { return hero_._flip; }
  Korvo::PlaceType& targetPlaceType() { return hero_._targetPlaceType; }
  Korvo::PositionType positionType() const { return hero_._positionType; }
  void SetPositionType(Korvo::PositionType type) { hero_._positionType = type; }
  Engine::Ref<Engine::Collider>& landingCollider() { return hero_._landingCollider; }
  Engine::Vector3& landingPosition() { return hero_._landingPosition; }
  Engine::Vector3 moveDirection() const { return hero_._moveDirection; }
  // What a new shot does to the running action first.
  void Cancel() { hero_.CancelAction(); }

 private:
  Hero& hero_;
};

}  // namespace Characters

namespace Testing {

// One state change of the hero's animator, at a moment of game time since the recording began.
struct StateChange {
  std::string state;
  float time = 0.0f;
};

// The play scene with one hero and a recorder of its state changes, frame by frame.
class HeroSequenceTest : public PlaySceneTest {
 protected:
  static constexpr float Frame = 1.0f / 60.0f;

  HeroSequenceTest() {}

  Characters::Hero& PlaceHero(Engine::Vector3 position) {
    hero_ = SpawnHero(position);
    Step();
    access_ = std::make_unique<Characters::HeroSequenceTestAccess>(*hero_);
    return *hero_;
  }
  Characters::Hero& hero() { return *hero_; }
  Characters::HeroSequenceTestAccess& access() { return *access_; }

  // A hit on `collider` at `point`, as the wall ray reports it.
  static Engine::RaycastHit HitAt(Engine::Collider* collider, Engine::Vector3 point) {
    Engine::RaycastHit hit;
    hit.collider = collider;
    hit.point = point;
    return hit;
  }

  // Starts recording from the current state, at the current game time.
  void BeginRecording() {
    changes_.clear();
    start_ = Engine::Time::time();
    Note();
  }
  // Steps frames of `frame` for `seconds` of game time, noting every change of the current state.
  void Record(float seconds, float frame = Frame) {
    const float end = Engine::Time::time() + seconds;
    while (Engine::Time::time() < end - 1e-6f) {
      Step(frame);
      Note();
    }
  }
  const std::vector<StateChange>& changes() const { return changes_; }
  std::vector<std::string> States() const {
    std::vector<std::string> states;
    for (const StateChange& change : changes_) states.push_back(change.state);
    return states;
  }
  // The recorded moment of a state's first appearance; -1 when it never played.
  float TimeOf(const std::string& state) const {
    for (const StateChange& change : changes_)
      if (change.state == state) return change.time;
    return -1.0f;
  }
  void Note() {
    const std::string& state = hero_->CurrentAnimationState;
    if (changes_.empty() || changes_.back().state != state)
      changes_.push_back({state, Engine::Time::time() - start_});
  }

  void Script(Engine::ScriptedInput script) {
    runtime().GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(std::move(script)));
  }

 private:
  Characters::Hero* hero_ = nullptr;
  std::unique_ptr<Characters::HeroSequenceTestAccess> access_;
  std::vector<StateChange> changes_;
  float start_ = 0.0f;
};

}  // namespace Testing
