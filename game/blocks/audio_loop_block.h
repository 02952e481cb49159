#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/variable.h"

namespace Blocks {

// The base of props with a looping sound: before its first frame the loop is switched on
// exactly when the sound setting is on. The setting is read that once.
class AudioLoopBlock : public Engine::Behaviour {
 public:
  // Switches the loop on when the sound setting is on, off otherwise.
  void PlaySfx();

  // The prop's looping source (level data).
  Engine::Ref<Engine::AudioSource> audioSource;
  // The shared sound setting; a missing one reads as off.
  const Engine::BoolVariable* setting_SoundEnable = nullptr;

 protected:
  void Start() override { PlaySfx(); }
};

}  // namespace Blocks
