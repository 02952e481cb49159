#pragma once

#include "engine/audio/audio_clip.h"
#include "game/core/sfx.h"

namespace Managers {

// One clip for one sound-effect id; several records of an id are its variants.
struct SfxData {
  Korvo::Sfx sfx = Korvo::Sfx::Click;
  const Engine::AudioClip* audioClip = nullptr;
};

}  // namespace Managers
