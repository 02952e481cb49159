#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class Declaration;

// A call made by a clip when its playback passes `time` (seconds into the clip): the method of
// that name on the components of the animated object.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

// One animation of an animator controller: its name, length in seconds, whether it loops, and
// its events. An asset: it lives for the whole process.
class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop = false, std::vector<AnimationEvent> events = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  // Sorted by time.
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  // Files write a clip as {"name", "length", "loop", "events": [{"time", "method"}]}; the
  // controller that reads it builds the checked clip from that.
  static const Declaration<AnimationClip> declaration_;

  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationEvent> events_;
};

}  // namespace Engine
