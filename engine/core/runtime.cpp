/*
 * Steps frames through a fixed order of phases and keeps the lists those phases walk. Enabling,
 * starting and disabling move a component between the waiting list and the update lists. Destroyed
 * objects wait in a queue that is drained near the end of the frame, and unloaded scenes are
 * removed after it. Runtimes nest: each puts back the one before it, which relies on their being
 * destroyed in reverse order of creation.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime() : previous_(current_) {
  current_ = this;
  activeScene_ = &CreateScene("Scene");
}

Runtime::~Runtime() {
  // Objects go first, with their OnDisable and OnDestroy, while the systems still stand.
  for (const auto& scene : scenes_)
    for (GameObject* root : scene->GetRootGameObjects()) Lifecycle::MarkDestroyed(*root);
  FlushDestroyed();
  scenes_.clear();
  systems_.clear();
  // Until here current_ is still this runtime, so the OnDisable and OnDestroy callbacks above can
  // reach it through Current().
  current_ = previous_;
}

std::size_t Runtime::NextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Runtime& Runtime::Current() {
  if (!current_) throw std::logic_error("No engine runtime exists");
  return *current_;
}

Scene& Runtime::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>(std::move(name));
  // The scene lives on the heap, so this reference outlasts both the move and later growth of
  // scenes_.
  Scene& ref = *scene;
  // The keep-alive scene stays last.
  const auto at = dontDestroyScene_ ? scenes_.end() - 1 : scenes_.end();
  scenes_.insert(at, std::move(scene));
  return ref;
}

Scene& Runtime::dontDestroyOnLoadScene() {
  if (!dontDestroyScene_) {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    dontDestroyScene_ = scenes_.back().get();
  }
  return *dontDestroyScene_;
}

void Runtime::UnloadScene(Scene& scene) {
  // The loaded_ test makes a second call do nothing, so a scene is queued for removal once.
  if (&scene == dontDestroyScene_ || !scene.loaded_) return;
  scene.loaded_ = false;
  for (GameObject* root : scene.GetRootGameObjects()) Lifecycle::MarkDestroyed(*root);
  unloadingScenes_.push_back(&scene);
}

void Runtime::Register(Component& component) {
  component.updateSlot_ = components_.size();
  components_.push_back(&component);
}

void Runtime::Unregister(Component& component) {
  ComponentDisabled(component);
  // The slot is nulled rather than erased, so the indices other components hold and a loop running
  // over components_ stay valid. CompactComponents closes the hole later.
  if (component.updateSlot_ < components_.size() && components_[component.updateSlot_] == &component) {
    components_[component.updateSlot_] = nullptr;
    componentsHaveHoles_ = true;
  }
}

void Runtime::ComponentEnabled(Component& component) {
  // A component that has started goes straight back to its update lists when enabled again,
  // without waiting for Start.
  if (component.started_) {
    JoinPhases(component);
  } else {
    waitingStart_.Add(component);
  }
}

void Runtime::ComponentDisabled(Component& component) {
  waitingStart_.Remove(component);
  LeavePhases(component, Component::kFixedUpdateHook | Component::kUpdateHook | Component::kLateUpdateHook);
}

void Runtime::ComponentStarted(Component& component) {
  waitingStart_.Remove(component);
  if (component.enableNotified_) JoinPhases(component);
}

void Runtime::JoinPhases(Component& component) {
  // A bit set in emptyHooks_ keeps the component out of that phase's list, so passes spend nothing
  // on it.
  if (!(component.emptyHooks_ & Component::kFixedUpdateHook)) fixedUpdates_.Add(component);
  if (!(component.emptyHooks_ & Component::kUpdateHook)) updates_.Add(component);
  if (!(component.emptyHooks_ & Component::kLateUpdateHook)) lateUpdates_.Add(component);
}

void Runtime::LeavePhases(Component& component, unsigned hooks) {
  if (hooks & Component::kFixedUpdateHook) fixedUpdates_.Remove(component);
  if (hooks & Component::kUpdateHook) updates_.Remove(component);
  if (hooks & Component::kLateUpdateHook) lateUpdates_.Remove(component);
}

void Runtime::QueueDestroy(Object& target, bool isGameObject) {
  // The queue shares the handle, which outlives the target, so the flush can see that the memory
  // is gone without touching the pointer.
  pendingDestroy_.push_back({&target, target.handle(), isGameObject});
}

template <class Hook>
void Runtime::ForEachSystem(SystemPhase phase, Hook&& hook) {
  // A hook may make another system; index so the new one is reached too.
  const std::vector<System*>& systems = phaseSystems_[phase];
  for (std::size_t i = 0; i < systems.size(); ++i) {
    try {
      hook(*systems[i]);
    } catch (const std::exception& e) {
      // The loop goes on after logging, so one system's std::exception does not keep the others
      // from running.
      Debug::LogError(std::string("Exception in engine system: ") + e.what());
    }
  }
}

void Runtime::Step(float realDeltaTime) {
  // 1. Time.
  time_.unscaledDeltaTime = std::clamp(realDeltaTime, 0.0f, time_.maximumDeltaTime);
  // Scaling follows the clamp: 0.02 real seconds within the limit at a timeScale of 0.5 advance
  // time by 0.01 and unscaledTime by 0.02.
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // 2. Input.
  ForEachSystem(kInput, [](System& s) { s.OnInput(); });
  // 3. Start.
  RunStartPhase();
  // 4. Fixed steps.
  RunFixedPhase();
  // 5. Update.
  UpdateAll(updates_, &Lifecycle::SendUpdate);
  // 6. Routines, then async tasks.
  ForEachSystem(kRoutines, [](System& s) { s.OnRoutines(); });
  ForEachSystem(kTasks, [](System& s) { s.OnTasks(); });
  // 7. Tweens.
  ForEachSystem(kTweens, [](System& s) { s.OnTweens(); });
  // 8. Animators.
  ForEachSystem(kAnimators, [](System& s) { s.OnAnimators(); });
  // 9. LateUpdate.
  UpdateAll(lateUpdates_, &Lifecycle::SendLateUpdate);
  // 10. Camera rig, then drawing.
  ForEachSystem(kCameraRig, [](System& s) { s.OnCameraRig(); });
  ForEachSystem(kRender, [](System& s) { s.OnRender(); });
  // 11. End of frame.
  FlushDestroyed();
  ForEachSystem(kEndOfFrame, [](System& s) { s.OnEndOfFrame(); });
  // The end-of-frame hooks may destroy objects too; this second flush frees them in the same
  // frame.
  FlushDestroyed();
}

void Runtime::RunStartPhase() {
  // Components made during this phase start next frame. One that is no longer active and
  // enabled leaves the queue; enabling it again queues it again.
  waitingStart_.ForEach(
      [this](Component& c) {
        // Removing the member counts as an edit, so ForEach finds the next one by id and does not
        // skip the component that slid into this index.
        waitingStart_.Remove(c);
        Lifecycle::SendStart(c);
      },
      Object::nextInstanceId());
}

void Runtime::RunFixedPhase() {
  // Time left over carries to the next frame: from an empty accumulator, a deltaTime of 0.05 with
  // steps of 0.02 runs two steps and keeps 0.01. The 1e-9 slack lets a step run when rounding
  // leaves the sum a hair short, and a step length of zero or less runs none, where it would
  // otherwise loop forever.
  time_.fixedAccumulator += time_.deltaTime;
  // The step length is read anew for every step, so a change applies from the next one.
  while (time_.fixedDeltaTime > 0.0f && time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
    // A callback may change fixedDeltaTime, so the clocks below advance by the length this step
    // began with.
    const float step = time_.fixedDeltaTime;
    time_.inFixedStep = true;
    UpdateAll(fixedUpdates_, &Lifecycle::SendFixedUpdate);
    ForEachSystem(kFixedStep, [step](System& s) { s.OnFixedStep(step); });
    time_.inFixedStep = false;
    time_.fixedAccumulator -= step;
    time_.fixedTime += step;
  }
}

void Runtime::UpdateAll(PhaseList& phase, void (*send)(Component&)) {
  // Components made during the pass have not started, so they are not in it.
  phase.ForEach([send](Component& c) {
    // Liveness is tested at the moment of sending, since an earlier callback in the pass may have
    // destroyed or disabled this member.
    if (Lifecycle::IsLive(c)) send(c);
  });
}

void Runtime::RunFor(float seconds, float deltaTime) {
  // Rounding rather than truncating keeps one second at 1/60 at 60 frames even if the float
  // quotient lands just below.
  const int frames = static_cast<int>(std::lround(seconds / deltaTime));
  for (int i = 0; i < frames; ++i) Step(deltaTime);
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, float maxSeconds, float deltaTime) {
  const int frames = static_cast<int>(std::lround(maxSeconds / deltaTime));
  for (int i = 0; i < frames; ++i) {
    Step(deltaTime);
    if (predicate()) return true;
  }
  // When maxSeconds rounds to zero frames, this is the only check made.
  return predicate();
}

void Runtime::SendApplicationPause(bool paused) {
  // The count is taken up front, so components made by a callback are not notified, and indexing
  // stays valid if the vector grows.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i]; c && c->alive() && c->isActiveAndEnabled())
      Lifecycle::SendApplicationPause(*c, paused);
}

void Runtime::FlushDestroyed() {
  // OnDisable and OnDestroy may destroy more; keep going until nothing is queued.
  while (!pendingDestroy_.empty()) {
    std::vector<PendingDestroy> batch;
    // Swapping empties the queue before callbacks run, so what they destroy lands in a fresh
    // vector and not in the one being walked.
    batch.swap(pendingDestroy_);
    for (const PendingDestroy& entry : batch) {
      if (entry.handle->freed) continue;  // went with a destroyed ancestor
      if (entry.isGameObject) {
        // The flag alone decides which downcast is made, so QueueDestroy must be given the
        // target's real kind.
        Lifecycle::Finalize(static_cast<GameObject&>(*entry.target));
      } else {
        Lifecycle::Finalize(static_cast<Component&>(*entry.target));
      }
    }
  }
  for (Scene* scene : unloadingScenes_) {
    // Cleared before the scene is freed so it does not dangle; a replacement is picked once all
    // unloaded scenes are gone.
    if (scene == activeScene_) activeScene_ = nullptr;
    std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  }
  unloadingScenes_.clear();
  if (!activeScene_) {
    // Another loaded scene takes over; with none left, an empty one is made.
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [this](const std::unique_ptr<Scene>& s) { return s.get() != dontDestroyScene_; });
    activeScene_ = it != scenes_.end() ? it->get() : &CreateScene("Scene");
  }
  CompactComponents();
}

void Runtime::CompactComponents() {
  if (!componentsHaveHoles_) return;
  std::erase(components_, nullptr);
  // Erasing keeps creation order but shifts members, so slots are renumbered for Unregister: a
  // component at index 2 behind one hole moves to 1.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->updateSlot_ = i;
  componentsHaveHoles_ = false;
}

}  // namespace Engine
