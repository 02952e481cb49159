/*
 * Keeps a list of voices, one per sound in progress, and tells the audio backend what happens to
 * them. Play replaces the main voice and PlayOneShot adds others beside it, both through
 * StartVoice. Advance runs the voices' clocks and drops those that reach their end without a Stop
 * to the backend; StopVoices ends voices early and does send it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

// Files name the clip asset by path; the playback calls serve data-bound calls.
const Declaration<AudioSource> declaration = Declaration<AudioSource>("AudioSource")
                                                 .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
                                                 .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
                                                 .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
                                                 .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
                                                 .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
                                                 .Method("Play", &AudioSource::Play)
                                                 .Method("Stop", &AudioSource::Stop)
                                                 .Method("Pause", &AudioSource::Pause)
                                                 .Method("UnPause", &AudioSource::UnPause);

}  // namespace
namespace {

AudioSystem& Audio() { return Runtime::Current().GetSystem<AudioSystem>(); }

}  // namespace

void AudioSource::Awake() { Audio().sources().Add(*this); }

void AudioSource::OnDestroy() { Audio().sources().Remove(*this); }

void AudioSource::OnEnable() {
  // Checking clip_ here keeps a source without a clip from logging Play's warning each time it is
  // enabled.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { StopVoices(false); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
  SendVolumes();
}

void AudioSource::SetMute(bool value) {
  mute_ = value;
  SendVolumes();
}

bool AudioSource::CanPlay(const char* operation) const {
  if (alive() && isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource on \"") + gameObject().name() + "\" is not active and enabled: " +
                    operation + " ignored");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  // Runs before the clip check, so Play without a clip still silences the previous one; one-shots
  // keep sounding.
  StopVoices(true);
  if (!clip_) {
    Debug::LogWarning("AudioSource on \"" + gameObject().name() + "\" has no clip to play");
    return;
  }
  StartVoice(*clip_, 1.0f, true);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Debug::LogWarning("AudioSource on \"" + gameObject().name() + "\": PlayOneShot was given no clip");
    return;
  }
  // The scale has no upper limit: 1.5 at volume 0.5 plays at 0.75. Negative or non-finite scales
  // play silently.
  StartVoice(*clip, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f, false);
}

void AudioSource::StartVoice(const AudioClip& clip, float volumeScale, bool isMain) {
  AudioSystem& audio = Audio();
  // The voice keeps its own clip pointer, so a later SetClip leaves a sound in progress alone.
  Voice voice{audio.NextVoice(), &clip, volumeScale, 0.0f, false, isMain};
  audio.backend().Start(voice.id, gameObject().name(), clip, EffectiveVolume(voice), isMain && loop_);
  voices_.push_back(voice);
}

void AudioSource::Stop() { StopVoices(false); }

void AudioSource::StopVoices(bool mainOnly) {
  AudioBackend& backend = Audio().backend();
  // The predicate also stops the sound at the backend, which relies on erase_if calling it exactly
  // once per voice.
  std::erase_if(voices_, [&](const Voice& v) {
    if (mainOnly && !v.isMain) return false;
    backend.Stop(v.id);
    return true;
  });
}

void AudioSource::Pause() {
  AudioBackend& backend = Audio().backend();
  // exchange returns the old flag, so the backend hears only of voices that change: a second Pause
  // sends nothing.
  for (Voice& v : voices_)
    if (!std::exchange(v.paused, true)) backend.Pause(v.id);
}

void AudioSource::UnPause() {
  AudioBackend& backend = Audio().backend();
  for (Voice& v : voices_)
    if (std::exchange(v.paused, false)) backend.Resume(v.id);
}

void AudioSource::SendVolumes() {
  if (voices_.empty()) return;
  AudioBackend& backend = Audio().backend();
  // Paused voices get the new volume too; a muted voice is sent 0 while its clock runs on.
  for (const Voice& v : voices_) backend.SetVolume(v.id, EffectiveVolume(v));
}

bool AudioSource::isPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
  const auto main = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.isMain; });
  return main == voices_.end() ? 0.0f : main->position;
}

void AudioSource::Advance(float deltaTime) {
  std::erase_if(voices_, [&](Voice& v) {
    if (v.paused) return false;
    v.position += deltaTime;
    const float length = v.clip->length();
    if (v.position < length) return false;
    // A zero-length clip ends even when looping, which also keeps fmod from dividing by zero.
    if (v.isMain && loop_ && length > 0.0f) {
      // Carries the overshoot into the next pass: 2.25 s into a 2 s clip becomes 0.25, and a frame
      // spanning several passes still lands inside the clip.
      v.position = std::fmod(v.position, length);
      return false;
    }
    return true;  // ran out: the backend's sound ends by itself
  });
}

}  // namespace Engine
