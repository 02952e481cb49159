#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

template <class T>
class Declaration;

// A call made by a clip when its playback passes `time` (seconds into the clip): the method of
// that name on the components of the animated object.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

// A bone's pose at a moment of a clip, against the rig's rest pose: its turn from the rest
// rotation, how far it has moved from its rest place (the root's offset), its size as a
// multiple of its rest scale, and how opaque the renderer on it is drawn (a pop-up that fades).
struct BoneKey {
  float time = 0.0f;
  Quaternion rotation = Quaternion::identity();
  Vector3 offset;
  Vector3 scale = Vector3::one();
  float alpha = 1.0f;
};

// The key frames of one bone, named as Animator finds bones (empty: the animated object itself).
struct BoneTrack {
  std::string bone;
  std::vector<BoneKey> keys;  // in time order
  bool fades = false;         // a key has an alpha below 1: the bone's renderer is faded
  // Set by the clip when every key holds one pose: blending two of them then gives `between`
  // whatever the moment, so a sample between the first and the last key blends nothing.
  bool still = false;
  BoneKey between{};

  // The pose at `time` seconds, blended between the keys around it; held before the first key
  // and after the last; the rest pose without keys.
  BoneKey Sample(float time) const;
  // Works out `still` and `between` for the keys as they stand.
  void FindStill();
};

// One animation of an animator controller: its name, length in seconds, whether it loops, its
// events and the key frames of its bones. An asset: it lives for the whole process.
class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop = false, std::vector<AnimationEvent> events = {},
                std::vector<BoneTrack> tracks = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  // Sorted by time.
  const std::vector<AnimationEvent>& events() const { return events_; }
  const std::vector<BoneTrack>& tracks() const { return tracks_; }

 private:
  // Files write a clip as {"name", "length", "loop", "events": [{"time", "method"}],
  // "bones": [{"bone", "keys": [{"time", "rotation", "offset", "scale", "alpha"}]}]} (rotations as Euler
  // angles in degrees); the controller that reads it builds the checked clip from that.
  static const Declaration<AnimationClip> declaration_;

  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationEvent> events_;
  std::vector<BoneTrack> tracks_;
};

}  // namespace Engine
