/*
 * Renders short lists of notes to sample buffers and checks where sound and silence fall, how long
 * the result is, and that unusable notes are dropped. Times in seconds become sample indexes
 * through the fixed Rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/sound_synth.h"

namespace {

using Engine::SoundNote;
using Engine::SoundSynth;
using Engine::Waveform;

constexpr int Rate = 8000;

// Returns the largest absolute sample in the half-open range from..to. The range is cut at the end
// of the buffer, and an empty range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float peak = 0.0f;
  for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

TEST(SoundSynthTest, NotesSoundWhereTheyAreAndNowhereElse) {
  const std::vector<SoundNote> notes{{Waveform::Square, 400, 400, 0.1f, 0.1f, 0.5f, 0.0f},
                                     {Waveform::Noise, 2000, 500, 0.3f, 0.05f, 0.8f, 10.0f}};
  EXPECT_FLOAT_EQ(SoundSynth::Length(notes), 0.35f);
  // At 8000 samples a second the first note covers 0.1 to 0.2 s, samples 800 to 1600, and the
  // second 0.3 to 0.35 s, samples 2400 to 2800. The buffer ends with the last note.
  const std::vector<float> samples = SoundSynth::Render(notes, Rate);
  ASSERT_EQ(samples.size(), 2800u);
  EXPECT_EQ(Peak(samples, 0, 800), 0.0f) << "silent before the first note";
  EXPECT_GT(Peak(samples, 820, 1500), 0.3f);
  EXPECT_EQ(Peak(samples, 1600, 2400), 0.0f) << "silent between the notes";
  EXPECT_GT(Peak(samples, 2400, 2800), 0.1f);
  EXPECT_LE(Peak(samples, 0, samples.size()), 1.0f);
  // Holds for the noise note too, so its samples must not depend on state left over from an
  // earlier render.
  EXPECT_EQ(SoundSynth::Render(notes, Rate), samples) << "the same every time";
}

TEST(SoundSynthTest, NotesThatCannotSoundAreLeftOut) {
  // Comparisons with NaN are false, so a plain "length <= 0" test would let a NaN length through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<SoundNote> bad{{Waveform::Sine, 440, 440, 0.0f, nan, 0.5f, 0.0f},
                                   {Waveform::Sine, 440, 440, 0.0f, -1.0f, 0.5f, 0.0f},
                                   {Waveform::Sine, -5, 440, 0.0f, 0.1f, 0.5f, 0.0f},
                                   {Waveform::Sine, 440, 440, nan, 0.1f, 0.5f, 0.0f},
                                   {Waveform::Saw, 440, 440, 0.0f, 0.1f, 0.0f, 0.0f}};
  // A rejected note must not stretch the total either: the silent saw note would otherwise make it
  // 0.1 s.
  EXPECT_EQ(SoundSynth::Length(bad), 0.0f);
  EXPECT_TRUE(SoundSynth::Render(bad, Rate).empty());
}

}  // namespace
