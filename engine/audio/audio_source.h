#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace Engine {

// Plays sounds from its object: its own clip (Play, Pause, UnPause, Stop), and any number of
// overlapping one-shot sounds. Playback runs in real time, whatever the time scale. Disabling it
// stops everything; enabling it plays its clip again when playOnAwake is set.
class AudioSource final : public Behaviour {
 public:
  const AudioClip* clip() const { return clip_; }
  void SetClip(const AudioClip* clip) { clip_ = clip; }
  bool loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }
  float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool value);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  // Starts the clip from its beginning, replacing the clip playing.
  void Play();
  // Plays `clip` once at volume × volumeScale, over whatever is playing.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot sound.
  void Stop();
  // Holds every sound where it is; UnPause resumes them.
  void Pause();
  void UnPause();

  // Whether any sound of the source is playing (paused ones are not).
  bool isPlaying() const;
  // Seconds into the clip; 0 when it is not playing.
  float time() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  struct Voice {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    float volumeScale = 1.0f;
    float position = 0.0f;
    bool paused = false;
    bool isMain = false;  // the source's own clip, as opposed to a one-shot
  };

  // Moves every unpaused sound on by `deltaTime` real seconds; ended ones are dropped.
  void Advance(float deltaTime);
  bool CanPlay(const char* operation) const;
  void StartVoice(const AudioClip& clip, float volumeScale, bool isMain);
  void StopVoices(bool mainOnly);
  void SendVolumes();
  float EffectiveVolume(const Voice& voice) const { return mute_ ? 0.0f : volume_ * voice.volumeScale; }

  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playOnAwake_ = true;
  std::vector<Voice> voices_;
};

}  // namespace Engine
