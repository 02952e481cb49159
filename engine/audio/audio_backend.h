#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace Engine {

using VoiceId = std::uint64_t;

// Where sounds are heard: the window's mixer, or a recording when headless. The engine keeps
// each voice's clock itself (a voice that runs out simply ends), and tells the backend what
// starts, stops, pauses, resumes and changes volume.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // `source` names the object of the audio source, for the backend's log.
  virtual void Start(VoiceId voice, std::string_view source, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace Engine
