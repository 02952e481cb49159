#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/phase_list.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace Engine {

class Component;
class GameObject;

// Owns everything of one run: scenes and their objects, the clock, random numbers and the
// engine systems, and steps frames in the documented order. Static-looking calls such as
// Time::deltaTime() go to the current runtime: the most recently made one still alive.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent() { return current_ != nullptr; }

  // One frame with this much real time passed.
  void Step(float realDeltaTime);
  // Frames of `deltaTime` real seconds until `seconds` of real time have passed.
  void RunFor(float seconds, float deltaTime = 1.0f / 60.0f);
  // Frames until the predicate holds (checked after each frame) or `maxSeconds` of real
  // time have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, float maxSeconds, float deltaTime = 1.0f / 60.0f);
  // Sends OnApplicationPause to every active component.
  void SendApplicationPause(bool paused);

  TimeState& time() { return time_; }
  RandomSource& random() { return random_; }

  // The system of type S, made on first use with S(Runtime&).
  template <class S>
  S& GetSystem() {
    const std::size_t slot = SystemSlot<S>();
    if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<S&>(*systemBySlot_[slot]);
    auto system = std::make_unique<S>(*this);
    S& ref = *system;
    if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = &ref;
    systems_.push_back(std::move(system));
    JoinSystemPhases<S>(ref);
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    const std::size_t slot = SystemSlot<S>();
    return slot < systemBySlot_.size() ? static_cast<S*>(systemBySlot_[slot]) : nullptr;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // Scenes in load order; the keep-alive scene, once made, is last.
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene& CreateScene(std::string name);
  Scene& activeScene() const { return *activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  // Destroys the scene's objects now and removes it at the end of the frame.
  void UnloadScene(Scene& scene);
  // The scene of objects kept across scene loads.
  Scene& dontDestroyOnLoadScene();

 private:
  friend class Lifecycle;
  friend class GameObject;
  friend class Component;

  struct PendingDestroy {
    Object* target;
    std::shared_ptr<ObjectHandle> handle;
    bool isGameObject;
  };

  void Register(Component& component);
  void Unregister(Component& component);
  // Keep the phase lists: a component joins the update phases it has hooks for once it has
  // started and is enabled, and waits for Start while enabled and not started.
  void ComponentEnabled(Component& component);
  void ComponentDisabled(Component& component);
  void ComponentStarted(Component& component);
  // Takes the component out of the update phases whose hook bits are given.
  void LeavePhases(Component& component, unsigned hooks);
  void JoinPhases(Component& component);
  void QueueDestroy(Object& target, bool isGameObject);
  void RunStartPhase();
  void RunFixedPhase();

  // The frame's phases with a system hook, each calling only the systems whose type has a
  // hook of its own for it (found when the system is made), in the order they were made.
  enum SystemPhase : std::size_t {
    kInput, kFixedStep, kRoutines, kTasks, kTweens, kAnimators, kCameraRig, kRender, kEndOfFrame, kSystemPhases
  };
  // Whether the member function pointer's class is a system type's own rather than System.
  template <class Member>
  struct OwnHook;
  template <class Class, class Function>
  struct OwnHook<Function Class::*> : std::bool_constant<!std::is_same_v<Class, System>> {};
  template <class S>
  void JoinSystemPhases(S& system) {
    const bool own[kSystemPhases] = {
        OwnHook<decltype(&S::OnInput)>::value,   OwnHook<decltype(&S::OnFixedStep)>::value,
        OwnHook<decltype(&S::OnRoutines)>::value, OwnHook<decltype(&S::OnTasks)>::value,
        OwnHook<decltype(&S::OnTweens)>::value,  OwnHook<decltype(&S::OnAnimators)>::value,
        OwnHook<decltype(&S::OnCameraRig)>::value, OwnHook<decltype(&S::OnRender)>::value,
        OwnHook<decltype(&S::OnEndOfFrame)>::value};
    for (std::size_t phase = 0; phase < kSystemPhases; ++phase)
      if (own[phase]) phaseSystems_[phase].push_back(&system);
  }
  template <class Hook>
  void ForEachSystem(SystemPhase phase, Hook&& hook);
  void UpdateAll(PhaseList& phase, void (*send)(Component&));
  void FlushDestroyed();
  void CompactComponents();
  // A number per system type, given on first use and the same in every runtime, so finding a
  // system is an index rather than a hash of its type's name.
  static std::size_t NextSystemSlot();
  template <class S>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }

  static Runtime* current_;
  Runtime* previous_ = nullptr;

  TimeState time_;
  RandomSource random_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<System*> systemBySlot_;  // by SystemSlot; null where that type has none here
  std::array<std::vector<System*>, kSystemPhases> phaseSystems_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* dontDestroyScene_ = nullptr;
  std::vector<Component*> components_;  // creation order; freed slots are null until compacted
  PhaseList waitingStart_;
  PhaseList fixedUpdates_;
  PhaseList updates_;
  PhaseList lateUpdates_;
  bool componentsHaveHoles_ = false;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Scene*> unloadingScenes_;
};

}  // namespace Engine
