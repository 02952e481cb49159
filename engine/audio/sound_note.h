#pragma once

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of a generated sound: a wave gliding from `from` to `to` Hz (for noise: how often
// a new random level is drawn), starting `start` seconds into the sound and lasting `length`,
// at `volume` (0..1) with a 5 ms rise and a fall to silence at its end, linear or, with
// `decay`, exponential (the higher, the sooner it fades).
struct SoundNote {
  Waveform wave = Waveform::Sine;
  float from = 440.0f;
  float to = 440.0f;
  float start = 0.0f;
  float length = 0.1f;
  float volume = 0.5f;
  float decay = 0.0f;
};

}  // namespace Engine
