/*
 * Plays one clip at a time on a game object, posing its bones and calling the methods its events
 * name. Entering a state only records the clip, the start time and a new generation; the next
 * Advance moves time on, poses the bones and then fires the events passed. Bones are bound when
 * first needed and keep a rest pose that every key is applied to. A cross-fade stores the bones'
 * present pose before the new state is entered, and Pose blends away from it.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/animation/bone_name.h"
#include "engine/animation/cyclic_crossings.h"
#include "engine/animation/animator_system.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/data/method_call.h"
#include "engine/diagnostics/debug.h"
#include "engine/rendering/renderer.h"

namespace Engine {
namespace {

// Gives currentStateName something lasting to refer to when no clip is playing.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

const EnumDeclaration<AnimatorUpdateMode> updateModeDeclaration("AnimatorUpdateMode",
                                                                 {{"Normal", AnimatorUpdateMode::Normal},
                                                                  {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});

// Files name the controller asset by path.
const Declaration<Animator> declaration = Declaration<Animator>("Animator")
                                              .Property("updateMode", &Animator::updateMode, &Animator::SetUpdateMode)
                                              .Property("controller", &Animator::runtimeAnimatorController,
                                                        &Animator::SetRuntimeAnimatorController)
                                              .Property("speed", &Animator::speed, &Animator::SetSpeed);

// The transform at or under `root`, depth first, that names the bone; `root` for an empty name.
Transform* FindBone(Transform& root, const std::string& bone) {
  // The first match in depth-first order wins, so of two bones with one name, a deep one under an
  // earlier child is found before a shallow one under a later child.
  if (bone.empty() || NamesBone(root.gameObject().name(), bone)) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (Transform* found = FindBone(*root.GetChild(i), bone)) return found;
  return nullptr;
}

// Whether the two keys put a bone in the very same place, turn and size, bit for bit (so a
// zero of either sign is told apart, as what is computed from it may be).
bool SamePose(const BoneKey& a, const BoneKey& b) {
  // Spans 4 rotation, 3 offset and 3 scale floats, which must stay adjacent in the key. Time and
  // alpha are left out, as neither is set on the transform.
  constexpr std::size_t kParts = offsetof(BoneKey, alpha) - offsetof(BoneKey, rotation);
  static_assert(kParts == 10 * sizeof(float), "a key's turn, offset and scale lie side by side");
  return std::memcmp(&a.rotation, &b.rotation, kParts) == 0;
}

Vector3 Divide(Vector3 a, Vector3 b) {
  // A rest scale part near 0 gives 1 instead of a huge or infinite factor. Otherwise 3 against a
  // rest of 1.5 gives 2.
  const auto part = [](float x, float y) { return std::abs(y) > 1e-6f ? x / y : 1.0f; };
  return {part(a.x, b.x), part(a.y, b.y), part(a.z, b.z)};
}

}  // namespace

void Animator::Awake() { Runtime::Current().GetSystem<AnimatorSystem>().animators().Add(*this); }

void Animator::OnDestroy() { Runtime::Current().GetSystem<AnimatorSystem>().animators().Remove(*this); }

void Animator::SetRuntimeAnimatorController(const AnimatorController* controller) {
  controller_ = controller;
  // The old clip belongs to the old controller, so it is dropped along with the bone tables built
  // from that controller. The next pose or cross-fade binds again.
  clip_ = nullptr;
  bonesBound_ = false;
  transitionDuration_ = 0.0f;
  if (controller_ && controller_->defaultState()) Enter(*controller_->defaultState(), 0.0f);
}

// NaN and infinity become 0 too, which keeps them out of the state time.
void Animator::SetSpeed(float speed) { speed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f; }

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  if (layer != -1 && layer != 0) {
    Debug::LogWarning(Describe() + " has no layer " + std::to_string(layer));
    return;
  }
  const AnimationClip* target = controller_ ? controller_->FindClip(stateName) : nullptr;
  if (!target) {
    Debug::LogWarning(Describe() + " has no state \"" + std::string(stateName) + "\"");
    return;
  }
  // NaN stands for "no offset", so that an explicit 0 can still ask for a restart of the clip
  // already playing.
  const bool hasOffset = !std::isnan(normalizedTimeOffset);
  if (target == clip_ && !hasOffset) return;  // already playing: it continues
  const float fraction = std::isfinite(normalizedTransitionDuration) ? std::max(normalizedTransitionDuration, 0.0f) : 0.0f;
  // Uses the outgoing clip, so it must run before Enter replaces it: 0.25 of a 2 s clip is 0.5 s.
  // With no clip playing, or one of length 0, the switch is immediate.
  transitionDuration_ = clip_ ? fraction * clip_->length() : 0.0f;
  transitionElapsed_ = 0.0f;
  // Takes the bones as they stand, so a cross-fade begun during another one starts from the
  // half-blended pose.
  if (transitionDuration_ > 0.0f) HoldPoseForCrossFade();
  const float offset = hasOffset && std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f;
  Enter(*target, offset * target->length());
}

void Animator::Enter(const AnimationClip& clip, float startTime) {
  clip_ = &clip;
  // A looping state may start past its length, since its time counts passes: offset 2.5 on a 2 s
  // clip starts at 5 s, which Pose samples at 1 s. A clip that does not loop is held to its end.
  stateTime_ = clip.isLooping() ? std::max(startTime, 0.0f) : std::clamp(startTime, 0.0f, clip.length());
  entryPending_ = true;
  // Grows even when the same clip is entered again, which comparing clip pointers would miss.
  ++generation_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!clip_ || layer != 0) return {};
  // A clip of length 0 counts as fully played. At 5 s into a looping 2 s clip this is 2.5.
  const float normalized = clip_->length() > 0.0f ? stateTime_ / clip_->length() : 1.0f;
  return {clip_->name(), clip_->length(), clip_->isLooping(), normalized};
}

const std::string& Animator::currentStateName() const { return clip_ ? clip_->name() : EmptyName(); }

float Animator::transitionWeight() const {
  return isInTransition() ? transitionElapsed_ / transitionDuration_ : 1.0f;
}

void Animator::Advance(float deltaTime) {
  if (!clip_) return;
  const float delta = std::max(deltaTime * speed_, 0.0f);
  if (isInTransition()) transitionElapsed_ = std::min(transitionElapsed_ + delta, transitionDuration_);
  const float from = stateTime_;
  // Takes and clears the flag, so events exactly at the entry time are offered once, even when the
  // first delta is 0.
  const bool includeFrom = std::exchange(entryPending_, false);
  const bool loops = clip_->isLooping() && clip_->length() > 0.0f;
  // Looping time is left to grow, and Pose and the event search wrap it. A looping clip of length
  // 0 is treated as one that does not loop, which avoids dividing by its length.
  stateTime_ = loops ? from + delta : std::min(from + delta, clip_->length());
  // Posing comes first so that event methods see this frame's bones. Firing stays last because an
  // event may destroy the animator, after which no member may be touched.
  Pose();
  // At the end of a clip that does not loop the time stops moving, so the events there do not fire
  // again each frame.
  if (stateTime_ > from || includeFrom) FireEvents(from, stateTime_, includeFrom);
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
  // Holds on to the clip whose events are being walked, since an event may change clip_ meanwhile.
  const AnimationClip& clip = *clip_;
  const std::uint64_t generation = generation_;
  const Ref<Animator> self(this);  // an event may destroy the animator at once
  // Both times keep counting through loops, for instance 1.9 to 2.1 in a 2 s clip, so the length
  // goes with them. 0 stands for a clip that does not repeat.
  const float period = clip.isLooping() ? clip.length() : 0.0f;
  ForEachCrossing(
      clip.events(), [](const AnimationEvent& e) { return e.time; }, from, to, includeFrom, period,
      [&](const AnimationEvent& event) {
        Dispatch(event, clip);
        // The reference is tested first: if the event destroyed this animator, StillPlaying would
        // read a dead object.
        return self && StillPlaying(generation);
      });
}

bool Animator::StillPlaying(std::uint64_t generation) const {
  return alive() && isActiveAndEnabled() && generation == generation_;
}

void Animator::Dispatch(const AnimationEvent& event, const AnimationClip& clip) {
  // Copied before the call, as the called method may destroy the object whose name the warning
  // needs.
  const std::string objectName = gameObject().name();
  if (CallMethodOnComponents(gameObject(), event.functionName) == 0)
    Debug::LogWarning("Animation event \"" + event.functionName + "\" of clip \"" + clip.name() + "\" on \"" + objectName +
                      "\" has no receiver");
}

void Animator::BindBones() {
  bonesBound_ = true;
  // Forgets the last sample, which belonged to the previous set of bones.
  posedClip_ = nullptr;
  bones_.clear();
  boneTracks_.clear();
  if (!controller_) return;
  // Each name is looked for once; two names may find the same bone.
  const AnimatorController::BoneNames& table = controller_->boneNames();
  // Kept apart from -1, "looked for and not found", so that a missing bone costs one walk of the
  // hierarchy and not one per track.
  constexpr int kUnbound = -2;
  std::vector<int> boneOfName(table.names.size(), kUnbound);  // its bone in bones_, -1 for none
  const auto boneNamed = [&](int name) {
    int& bone = boneOfName[static_cast<std::size_t>(name)];
    if (bone != kUnbound) return bone;
    Transform* found = FindBone(transform(), table.names[static_cast<std::size_t>(name)]);
    // An empty name and the root's own name both find the root. Sharing one entry keeps a bone
    // from being posed twice.
    const auto known = std::find_if(bones_.begin(), bones_.end(), [&](const PosedBone& b) { return b.transform.get() == found; });
    if (!found) {
      bone = -1;
    } else if (known != bones_.end()) {
      bone = static_cast<int>(known - bones_.begin());
    } else {
      bone = static_cast<int>(bones_.size());
      // The transform as it is now becomes the rest pose, so binding has to happen before this
      // animator poses the bone.
      bones_.push_back({found, found->localRotation(), found->localPosition(), found->localScale(), {}, {}, 0});
    }
    return bone;
  };
  std::vector<std::vector<int>> trackBones;  // per state, per track: its bone in bones_, -1 for none
  for (const std::vector<int>& names : table.trackNames) {
    std::vector<int>& indices = trackBones.emplace_back();
    indices.reserve(names.size());
    for (const int name : names) indices.push_back(boneNamed(name));
  }
  // Of two tracks of one bone, the later one poses it.
  for (const std::vector<int>& indices : trackBones) {
    // Turns track-to-bone into bone-to-track. It waits until all names are resolved, because each
    // row needs a place for every bone. If tracks 0 and 2 both key bone 1, place 1 ends up holding
    // 2.
    std::vector<int>& tracks = boneTracks_.emplace_back(bones_.size(), -1);
    for (std::size_t i = 0; i < indices.size(); ++i)
      if (indices[i] >= 0) tracks[static_cast<std::size_t>(indices[i])] = static_cast<int>(i);
  }
}

void Animator::HoldPoseForCrossFade() {
  if (!bonesBound_) BindBones();
  for (PosedBone& bone : bones_) {
    if (!bone.transform) continue;
    const Transform& t = *bone.transform;
    // The inverse of what Pose applies: putting this key back on the rest pose gives the present
    // transform. Alpha is not given and so takes its default of 1.
    bone.from = {0.0f, Quaternion::Inverse(bone.restRotation) * t.localRotation(), t.localPosition() - bone.restPosition,
                 Divide(t.localScale(), bone.restScale)};
  }
}

void Animator::Pose() {
  if (!bonesBound_) BindBones();
  if (bones_.empty() || !clip_) return;
  const std::vector<BoneTrack>& tracks = clip_->tracks();
  // The clip's place in the controller's list picks the row, so clip_ must point into that very
  // list, as FindClip and defaultState return it.
  const std::vector<int>& boneTracks = boneTracks_[static_cast<std::size_t>(clip_ - controller_->animationClips().data())];
  const float length = clip_->length();
  // Only looping clips wrap. Wrapping a 2 s clip held at its end would give 0 and show its first
  // moment instead of its last.
  const float time = clip_->isLooping() && length > 0.0f ? std::fmod(stateTime_, length) : stateTime_;
  const float weight = transitionWeight();
  const bool blended = weight < 1.0f;
  // A clip held still (at its end, at speed 0, in a frame of time scale 0) samples what it did.
  const bool sameSample =
      !blended && clip_ == posedClip_ && std::bit_cast<std::uint32_t>(time) == std::bit_cast<std::uint32_t>(posedTime_);
  // After a blended frame the stored keys are mixtures, not samples, so the first frame past a
  // cross-fade has to sample afresh.
  posedClip_ = blended ? nullptr : clip_;
  posedTime_ = time;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    PosedBone& bone = bones_[i];
    Transform* const target = bone.transform.get();
    if (!target) continue;
    const int track = boneTracks[i];
    const bool known = sameSample && bone.posedStamp != 0;
    // Bones the clip does not key rest.
    BoneKey key = known ? bone.posed : track >= 0 ? tracks[static_cast<std::size_t>(track)].Sample(time) : BoneKey{};
    if (blended)
      key = {0.0f, Quaternion::Slerp(bone.from.rotation, key.rotation, weight), Vector3::Lerp(bone.from.offset, key.offset, weight),
             Vector3::Lerp(bone.from.scale, key.scale, weight), bone.from.alpha + (key.alpha - bone.from.alpha) * weight};
    // A bone nothing else moved since it was given this very pose already has it.
    if (bone.posedStamp == 0 || target->changeStamp() != bone.posedStamp || !SamePose(key, bone.posed)) {
      // Keys are relative to rest: a rest position of (0, 2, 0) with an offset of (0, 1, 0) puts
      // the bone at (0, 3, 0).
      target->SetLocalRotation(bone.restRotation * key.rotation);
      target->SetLocalPosition(bone.restPosition + key.offset);
      target->SetLocalScale(Vector3::Scale(bone.restScale, key.scale));
      // Read after the three setters, so that the animator's own changes are not taken for someone
      // else's next frame.
      bone.posedStamp = target->changeStamp();
    }
    // Stored even when the transform was left alone, since alpha may have changed and a repeated
    // sample reuses it.
    bone.posed = key;
    // Kept outside the transform test, because SamePose ignores alpha and a bone that stands still
    // can still fade.
    if (track >= 0 && tracks[static_cast<std::size_t>(track)].fades)
      if (Renderer* renderer = target->gameObject().GetComponent<Renderer>()) {
        Material& material = *renderer->material();
        material.SetColor(material.color().WithAlpha(key.alpha));
      }
  }
}

std::string Animator::Describe() const { return "Animator on \"" + gameObject().name() + "\""; }

}  // namespace Engine
