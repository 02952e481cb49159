#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace Engine {

template <class T>
class Declaration;

// The states an animator can play, each named after its clip; the first state added is the
// default one. An asset: it lives for the whole process and animators hold it by pointer.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "AnimatorController") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Adds a state playing `clip`; a second clip of a name already present is refused with a warning.
  void AddState(AnimationClip clip);
  // The clip of the state of that name, or null.
  const AnimationClip* FindClip(std::string_view stateName) const;
  bool HasState(std::string_view stateName) const { return FindClip(stateName) != nullptr; }
  // The first state added, or null for an empty controller.
  const AnimationClip* defaultState() const { return clips_.empty() ? nullptr : &clips_.front(); }
  // Every clip, in the order the states were added.
  const std::vector<AnimationClip>& animationClips() const { return clips_; }

  // The bone names the clips' tracks key, each once in order of first use, and per clip, per
  // track, the place of its name there: the same for every animator playing the controller,
  // so it is worked out once (and again after the states change).
  struct BoneNames {
    std::vector<std::string> names;
    std::vector<std::vector<int>> trackNames;
  };
  const BoneNames& boneNames() const;

 private:
  // Files: {"type": "AnimatorController", "fields": {"name": ..., "states": [<clip>, ...]}}.
  static const Declaration<AnimatorController> declaration_;

  std::string name_;
  std::vector<AnimationClip> clips_;
  mutable BoneNames boneNames_;
  mutable const AnimationClip* boneNamesOf_ = nullptr;  // the clips boneNames_ was worked out for
  mutable std::size_t boneNamesCount_ = 0;
};

}  // namespace Engine
