#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

const Declaration<AnimationEvent> eventDeclaration =
    Declaration<AnimationEvent>("AnimationEvent").Field("time", &AnimationEvent::time).Field("method", &AnimationEvent::functionName);

}  // namespace

const Declaration<AnimationClip> AnimationClip::declaration_ = Declaration<AnimationClip>("AnimationClip")
                                                                   .Field("name", &AnimationClip::name_)
                                                                   .Field("length", &AnimationClip::length_)
                                                                   .Field("loop", &AnimationClip::loop_)
                                                                   .Field("events", &AnimationClip::events_);

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(length), loop_(loop), events_(std::move(events)) {
  if (!(length_ >= 0.0f) || !std::isfinite(length_)) {
    Debug::LogWarning("Animation clip \"" + name_ + "\" has an invalid length; it is taken as 0");
    length_ = 0.0f;
  }
  for (AnimationEvent& e : events_) e.time = std::clamp(std::isfinite(e.time) ? e.time : 0.0f, 0.0f, length_);
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace Engine
