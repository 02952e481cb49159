/*
 * Keeps the clips an animator can play, reads them from data and indexes the bone names their
 * tracks use. Reading and AddState both refuse a name already present, so a name leads to at most
 * one clip. Clip pointers handed out point into the vector, so they hold only while its elements
 * stay in place. The bone name table is built on request and kept until the list is seen to have
 * changed.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

// A controller's states in a file: each clip is read as written, then built as a checked clip
// (length and event times made valid, events in time order); a second state of a name already
// listed is reported and skipped.
template <>
struct ValueCodec<std::vector<AnimationClip>> {
  static void Read(const nlohmann::json& value, std::vector<AnimationClip>& out, LoadContext& context,
                   const std::string& key) {
    // Returns before clearing, so a value of the wrong kind leaves the existing list as it was.
    if (!value.is_array()) return context.Error(key, "expected an array of clips");
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string at = key + "/" + std::to_string(i);
      // A scratch clip whose fields are filled directly, past the checks made by the constructor.
      AnimationClip written("AnimationClip", 0.0f);
      FieldReader::ReadRecord(value[i], typeid(AnimationClip), &written, context, at);
      // Compares with the clips kept so far, so the first of a name wins and later clips are still
      // read.
      const bool taken = std::any_of(out.begin(), out.end(), [&](const AnimationClip& c) { return c.name() == written.name(); });
      if (taken) {
        context.Error(at + "/name", "a second state named \"" + written.name() + "\"");
        continue;
      }
      // Going through the constructor also works out which tracks fade or stay still, which the
      // reader does not fill in.
      out.emplace_back(written.name(), written.length(), written.isLooping(), written.events(), written.tracks());
    }
  }
  static void Copy(std::vector<AnimationClip>& target, const std::vector<AnimationClip>& source, const CloneMap&) {
    target = source;
  }
};

const Declaration<AnimatorController> AnimatorController::declaration_ =
    Declaration<AnimatorController>("AnimatorController")
        .Field("name", &AnimatorController::name_)
        .Field("states", &AnimatorController::clips_);

void AnimatorController::AddState(AnimationClip clip) {
  if (HasState(clip.name())) {
    Debug::LogWarning("Animator controller \"" + name_ + "\" already has a state \"" + clip.name() + "\"");
    return;
  }
  clips_.push_back(std::move(clip));
  // Makes the next boneNames call rebuild the table, even where the new clip fitted without moving
  // the others.
  boneNamesOf_ = nullptr;
}

const AnimatorController::BoneNames& AnimatorController::boneNames() const {
  // The table is reused while the clips have the same address and count. The null check keeps a
  // fresh or reset table from passing as built when the list is empty.
  if (boneNamesOf_ == clips_.data() && boneNamesCount_ == clips_.size() && boneNamesOf_) return boneNames_;
  boneNames_ = {};
  for (const AnimationClip& clip : clips_) {
    std::vector<int>& places = boneNames_.trackNames.emplace_back();
    for (const BoneTrack& track : clip.tracks()) {
      const auto known = std::find(boneNames_.names.begin(), boneNames_.names.end(), track.bone);
      // For a new name the search ends at the end of the list, which is the place the name is
      // about to take, so this must come before the push. Clips keying hip, arm and then arm, leg
      // give the names hip, arm, leg and the places 0, 1 and 1, 2.
      places.push_back(static_cast<int>(known - boneNames_.names.begin()));
      if (known == boneNames_.names.end()) boneNames_.names.push_back(track.bone);
    }
  }
  boneNamesOf_ = clips_.data();
  boneNamesCount_ = clips_.size();
  return boneNames_;
}

const AnimationClip* AnimatorController::FindClip(std::string_view stateName) const {
  const auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name() == stateName; });
  return it == clips_.end() ? nullptr : &*it;
}

}  // namespace Engine
