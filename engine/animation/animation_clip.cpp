/*
 * Turns raw clip data into a checked clip and samples bone poses from it. The constructor repairs
 * the length first, clamps times and alphas against it, sorts by time, and then has each track
 * look for a constant pose. Sampling depends on that work: its binary search needs sorted keys,
 * and its shortcut needs what FindStill stored for those same keys.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

const Declaration<AnimationEvent> eventDeclaration =
    Declaration<AnimationEvent>("AnimationEvent").Field("time", &AnimationEvent::time).Field("method", &AnimationEvent::functionName);

const Declaration<BoneKey> keyDeclaration = Declaration<BoneKey>("BoneKey")
                                              .Field("time", &BoneKey::time)
                                              .Field("rotation", &BoneKey::rotation)
                                              .Field("offset", &BoneKey::offset)
                                              .Field("scale", &BoneKey::scale)
                                              .Field("alpha", &BoneKey::alpha);

// The other members of a track are not declared, because the clip's constructor works them out
// from the keys.
const Declaration<BoneTrack> trackDeclaration =
    Declaration<BoneTrack>("BoneTrack").Field("bone", &BoneTrack::bone).Field("keys", &BoneTrack::keys);

}  // namespace

BoneKey BoneTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (still) {
    if (time < keys.front().time) return keys.front();
    // Written as a negation so that a NaN time also gets the last key, just as the search below
    // would give it.
    if (!(time < keys.back().time)) return keys.back();
    BoneKey key = between;
    key.time = time;
    return key;
  }
  // Finds the first key strictly later than the time, so a key exactly at the time becomes the
  // left one with t = 0. Of several keys at one moment the last is used: with keys at 0, 1, 1 and
  // 2, time 1 starts from the second key at 1.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front();
  if (next == keys.end()) return keys.back();
  const BoneKey& a = *(next - 1);
  const BoneKey& b = *next;
  const float span = b.time - a.time;
  // With keys at 1 and 3, time 1.5 gives t = 0.25, and an alpha going from 1 to 0 comes out as
  // 0.75.
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return {time, Quaternion::Slerp(a.rotation, b.rotation, t), Vector3::Lerp(a.offset, b.offset, t),
          Vector3::Lerp(a.scale, b.scale, t), a.alpha + (b.alpha - a.alpha) * t};
}

void BoneTrack::FindStill() {
  // Between two equal keys each part is blended as a + (a - a) * t = a + 0, the same for every
  // t while the parts are finite; so is the turn while the blend takes its linear path, which
  // it does for two equal turns of (near) unit length.
  const auto parts = [](const BoneKey& k) {
    return std::array<float, 11>{k.rotation.x, k.rotation.y, k.rotation.z, k.rotation.w, k.offset.x, k.offset.y,
                                 k.offset.z,   k.scale.x,    k.scale.y,    k.scale.z,    k.alpha};
  };
  // Cleared first, so that each early return below leaves the track on the ordinary search path.
  still = false;
  if (keys.empty()) return;
  const std::array<float, 11> first = parts(keys.front());
  if (!std::all_of(first.begin(), first.end(), [](float v) { return std::isfinite(v); }) ||
      !(Quaternion::Dot(keys.front().rotation, keys.front().rotation) > 0.9995f))
    return;
  // Compares bits, not values: 0.0 and -0.0 are equal as floats but count as different here. Key
  // times are not among the parts, and a single key passes.
  for (const BoneKey& key : keys)
    if (std::bit_cast<std::array<std::uint32_t, 11>>(parts(key)) != std::bit_cast<std::array<std::uint32_t, 11>>(first)) return;
  const BoneKey& a = keys.front();
  // Runs the real blend once instead of copying the key, since the two can differ in their bits:
  // -0.0 + 0 is +0.0. Sample therefore returns the end keys as they are and this value between
  // them.
  between = {0.0f, Quaternion::Slerp(a.rotation, a.rotation, 0.5f), Vector3::Lerp(a.offset, a.offset, 0.5f),
             Vector3::Lerp(a.scale, a.scale, 0.5f), a.alpha + (a.alpha - a.alpha) * 0.5f};
  still = true;
}

const Declaration<AnimationClip> AnimationClip::declaration_ = Declaration<AnimationClip>("AnimationClip")
                                                                   .Field("name", &AnimationClip::name_)
                                                                   .Field("length", &AnimationClip::length_)
                                                                   .Field("loop", &AnimationClip::loop_)
                                                                   .Field("events", &AnimationClip::events_)
                                                                   .Field("bones", &AnimationClip::tracks_);

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events,
                             std::vector<BoneTrack> tracks)
    : name_(std::move(name)), length_(length), loop_(loop), events_(std::move(events)), tracks_(std::move(tracks)) {
  // The negated test catches NaN as well as negative lengths. The clamps below need this done
  // first, as their upper bound may not be under 0.
  if (!(length_ >= 0.0f) || !std::isfinite(length_)) {
    Debug::LogWarning("Animation clip \"" + name_ + "\" has an invalid length; it is taken as 0");
    length_ = 0.0f;
  }
  for (AnimationEvent& e : events_) e.time = std::clamp(std::isfinite(e.time) ? e.time : 0.0f, 0.0f, length_);
  // Sorted after clamping, and stably: in a clip of length 2, events at 5 and 3 both land on 2 and
  // keep their listed order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (BoneTrack& track : tracks_) {
    for (BoneKey& key : track.keys) {
      key.time = std::clamp(std::isfinite(key.time) ? key.time : 0.0f, 0.0f, length_);
      key.alpha = std::clamp(std::isfinite(key.alpha) ? key.alpha : 1.0f, 0.0f, 1.0f);
      // Looks at the clamped alpha, so a key written with 1.5 does not make the track fade.
      track.fades = track.fades || key.alpha < 1.0f;
    }
    std::stable_sort(track.keys.begin(), track.keys.end(), [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
    // Has to follow the clamping, because alpha is one of the parts compared.
    track.FindStill();
  }
}

}  // namespace Engine
