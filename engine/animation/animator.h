#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine {

// The time an animator plays in: the game's (slowed with it) or the real one.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What an animator is playing: the state's name, its clip, and how far into it playback is
// (1 = one full pass; looping states keep counting passes).
struct AnimatorStateInfo {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  float normalizedTime = 0.0f;
};

// Plays the states of an animator controller on its object: cross-fades between them by name,
// advances in scaled (or unscaled) time × speed, poses the bones the clips key (blending from the pose a
// cross-fade began with over the transition) and fires the clips' events: calls of the named
// declared methods on the components of its object. Disabled, it keeps its state and neither
// advances, poses nor fires events.
class Animator final : public Behaviour {
 public:
  static constexpr float kNoOffset = std::numeric_limits<float>::quiet_NaN();

  const AnimatorController* runtimeAnimatorController() const { return controller_; }
  // Enters the controller's default state at its start; null leaves the animator with no state.
  void SetRuntimeAnimatorController(const AnimatorController* controller);

  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  float speed() const { return speed_; }
  // Negative speeds are taken as 0: the state holds.
  void SetSpeed(float speed);

  // Switches to `stateName` with a transition lasting `normalizedTransitionDuration` × the
  // length of the state playing now. Without an offset a state already playing continues
  // where it is; with one (layer 0 and offset 0 restart it) the state starts at offset × its
  // length. Layer -1 is the layer holding the state; the animator has the one layer 0.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kNoOffset);
  bool HasState(std::string_view stateName) const { return controller_ && controller_->HasState(stateName); }

  // The state playing (the destination while a transition runs); empty with no controller.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  const std::string& currentStateName() const;
  bool isInTransition() const { return transitionDuration_ > 0.0f && transitionElapsed_ < transitionDuration_; }
  // 0 at the start of a cross-fade, 1 once the new state has fully taken over.
  float transitionWeight() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;

  // Moves playback on by `deltaTime` seconds of scaled time and fires the events passed.
  void Advance(float deltaTime);
  void Enter(const AnimationClip& clip, float startTime);
  // Fires the events of the current clip between the two times (seconds since the state began);
  // stops when an event changes the state or switches the animator off.
  void FireEvents(float from, float to, bool includeFrom);
  // Whether to go on firing events of the state of `generation`.
  bool StillPlaying(std::uint64_t generation) const;
  void Dispatch(const AnimationEvent& event, const AnimationClip& clip);
  std::string Describe() const;
  // Finds the bones the controller's clips key, under the object, with their rest poses.
  void BindBones();
  // Sets the keyed bones to the current clip's pose, blended in from the cross-fade's start; a
  // bone whose track fades gets the alpha on its renderer's own material.
  void Pose();
  // The keyed bones' present pose, as the start of a cross-fade.
  void HoldPoseForCrossFade();

  // A bone the clips move: its rest pose, the pose a cross-fade starts from (against rest),
  // and the pose last given to it with the bone's change stamp right after: while the stamp
  // holds, nothing else has moved the bone, so the same pose again needs no setting.
  struct PosedBone {
    Ref<Transform> transform;
    Quaternion restRotation;
    Vector3 restPosition;
    Vector3 restScale;
    BoneKey from;
    BoneKey posed{};
    std::uint64_t posedStamp = 0;  // 0: not posed since bound
  };

  const AnimatorController* controller_ = nullptr;
  const AnimationClip* clip_ = nullptr;
  float stateTime_ = 0.0f;    // seconds since the state began, loops included
  bool entryPending_ = false;  // events at the entry time have not fired yet
  std::uint64_t generation_ = 0;  // grows on every state entry
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  float transitionDuration_ = 0.0f;
  float transitionElapsed_ = 0.0f;
  std::vector<PosedBone> bones_;
  std::vector<std::vector<int>> boneTracks_;  // per state, per bone of bones_: the track posing it, -1 for none
  bool bonesBound_ = false;
  // What the last pose was sampled from: with the same clip at the same moment and no
  // cross-fade in either, every bone's key is the one it was given then.
  const AnimationClip* posedClip_ = nullptr;
  float posedTime_ = 0.0f;
};

}  // namespace Engine
