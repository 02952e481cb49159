#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/system.h"
#include "engine/rendering/component_roster.h"

namespace Engine {

class Runtime;

// The run's sound: the backend (a recording one until a window sets its own) and the audio
// sources, whose sounds it moves on at the start of every frame by the real (unscaled) delta.
class AudioSystem final : public System {
 public:
  explicit AudioSystem(Runtime&);

  AudioBackend& backend() { return *backend_; }
  // Meant for start-up, before anything plays: sounds already playing are not moved over.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  VoiceId NextVoice() { return ++voices_; }

  ComponentRoster<AudioSource>& sources() { return sources_; }
  void OnInput() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  VoiceId voices_ = 0;
  ComponentRoster<AudioSource> sources_;
};

}  // namespace Engine
