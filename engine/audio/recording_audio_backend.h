#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine {

enum class AudioEventType { Start, Stop, Pause, Resume, SetVolume };

// One request made of the backend. Requests after Start carry the voice's source and clip.
struct AudioEvent {
  AudioEventType type = AudioEventType::Start;
  VoiceId voice = 0;
  std::string source;
  std::string clip;
  float volume = 0.0f;
  bool loop = false;
};

// The headless backend: plays nothing and keeps the list of requests for tests and tools.
class RecordingAudioBackend final : public AudioBackend {
 public:
  void Start(VoiceId voice, std::string_view source, const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override { Record(AudioEventType::Stop, voice, -1.0f); }
  void Pause(VoiceId voice) override { Record(AudioEventType::Pause, voice, -1.0f); }
  void Resume(VoiceId voice) override { Record(AudioEventType::Resume, voice, -1.0f); }
  void SetVolume(VoiceId voice, float volume) override { Record(AudioEventType::SetVolume, voice, volume); }

  const std::vector<AudioEvent>& events() const { return events_; }
  // The requests of one type, in order.
  std::vector<AudioEvent> EventsOfType(AudioEventType type) const;
  void Clear() { events_.clear(); }

 private:
  // Copies the voice's source and clip from its Start; a negative volume keeps the last one.
  void Record(AudioEventType type, VoiceId voice, float volume);

  std::vector<AudioEvent> events_;
};

}  // namespace Engine
