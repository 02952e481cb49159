/*
 * Turns a list of notes into one mono buffer: Length sizes it, then Render adds each note's
 * samples over the others and clamps the sum at the end. Both skip the notes Playable rejects, so
 * a rejected note neither sounds nor lengthens the buffer.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine {
namespace {

constexpr float Rise = 0.005f;
constexpr float Turn = 2.0f * std::numbers::pi_v<float>;

bool Playable(const SoundNote& note) {
  const auto positive = [](float value) { return std::isfinite(value) && value > 0.0f; };
  return positive(note.length) && positive(note.from) && positive(note.to) && positive(note.volume) &&
         std::isfinite(note.start) && note.start >= 0.0f && std::isfinite(note.decay);
}

// The wave at `phase` turns (0..1).
float Wave(Waveform wave, float phase) {
  switch (wave) {
    case Waveform::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw:
      return 2.0f * phase - 1.0f;
    default:
      return std::sin(Turn * phase);
  }
}

}  // namespace

float SoundSynth::Length(const std::vector<SoundNote>& notes) {
  float end = 0.0f;
  for (const SoundNote& note : notes)
    if (Playable(note)) end = std::max(end, note.start + note.length);
  return end;
}

std::vector<float> SoundSynth::Render(const std::vector<SoundNote>& notes, int frequency) {
  const float rate = static_cast<float>(std::max(frequency, 1));
  std::vector<float> samples(static_cast<std::size_t>(std::lround(Length(notes) * rate)), 0.0f);
  std::uint32_t seed = 0x9E3779B9u;
  for (const SoundNote& note : notes) {
    if (!Playable(note)) continue;
    const auto first = static_cast<std::size_t>(note.start * rate);
    // Rounding can make a note run past the buffer, so the count is cut to what is left; the inner
    // min keeps the unsigned subtraction from wrapping.
    const auto count = std::min(static_cast<std::size_t>(note.length * rate), samples.size() - std::min(first, samples.size()));
    float phase = 0.0f, level = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / rate, along = t / note.length;
      const float pitch = note.from + (note.to - note.from) * along;
      const float before = phase;
      // Phase is accumulated sample by sample so that a glide has no jumps: from 900 to 200 Hz,
      // halfway along it advances by 550 / rate turns.
      phase = std::fmod(phase + pitch / rate, 1.0f);
      if (note.wave == Waveform::Noise) {
        if (phase < before || i == 0) {  // a new random level once per period
          seed = seed * 1664525u + 1013904223u;
          level = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
        }
      } else {
        level = Wave(note.wave, phase);
      }
      // The 1 - along factor brings the exponential fall towards silence at the end too: decay 10
      // halfway through 0.2 s gives 0.37 × 0.5, about 0.18.
      const float fall = note.decay > 0.0f ? std::exp(-note.decay * t) * (1.0f - along) : 1.0f - along;
      samples[first + i] += level * note.volume * std::min(1.0f, t / Rise) * fall;
    }
  }
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return samples;
}

}  // namespace Engine
