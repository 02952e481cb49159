#pragma once

#include <vector>

#include "engine/audio/sound_note.h"

namespace Engine {

// Renders generated sounds from their notes into mono samples (-1..1), the same for the same
// notes on every run (the noise comes from a fixed seed).
class SoundSynth {
 public:
  // Samples at `frequency` per second, long enough for the last note to end; notes with a
  // length, pitch or volume that is not a positive finite number are left out.
  static std::vector<float> Render(const std::vector<SoundNote>& notes, int frequency);
  // Where the last note ends, in seconds.
  static float Length(const std::vector<SoundNote>& notes);
};

}  // namespace Engine
