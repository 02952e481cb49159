/*
 * Owns the audio backend and passes the real frame time to the active sources' Advance.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/recording_audio_backend.h"
#include "engine/core/time.h"

namespace Engine {

AudioSystem::AudioSystem(Runtime&) : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Ignoring null keeps backend() valid, as it dereferences without a check.
  if (backend) backend_ = std::move(backend);
}

void AudioSystem::OnInput() {
  const float deltaTime = Time::unscaledDeltaTime();
  sources_.ForEachActive([deltaTime](AudioSource& source) { source.Advance(deltaTime); });
}

}  // namespace Engine
