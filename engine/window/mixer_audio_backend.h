#pragma once

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine {

// Plays the run's voices through SDL_mixer, one mixer channel per voice. A clip is generated
// from its notes once, on first use; a clip without notes sounds as a short tone made from its
// name (so different clips are told apart), or when looping as a soft four-note phrase.
class MixerAudioBackend final : public AudioBackend {
 public:
  // The mixer backend, or, when no sound device opens (logged), a recording one.
  static std::unique_ptr<AudioBackend> Open();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void Start(VoiceId voice, std::string_view source, const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  // Voices sounding now (not paused, not finished).
  int playingCount() const;

 private:
  struct Sound {
    std::vector<Sint16> samples;
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, Mix_FreeChunk};
  };
  MixerAudioBackend(int frequency, int channels);
  const Mix_Chunk* SoundOf(const AudioClip& clip, bool loop);
  // The channel of a voice still on it, or -1.
  int ChannelOf(VoiceId voice) const;

  int frequency_;
  int channels_;
  std::map<std::string, Sound> sounds_;  // by clip name and loop flag
  std::map<VoiceId, int> channelOfVoice_;
  std::map<int, VoiceId> voiceOnChannel_;
};

}  // namespace Engine
