/*
 * Checks the shipped sound data itself. The fixture points the asset database at the source tree's
 * assets, so tables and clips load from the real files. Each clip's notes are then rendered or
 * measured with the synthesiser, so no audio device or sound manager takes part. One test compares
 * the effects with each other, the other looks at the shape of the music.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_synth.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "game/managers/sound_data.h"
#include "support/engine_fixture.h"

namespace {

constexpr int Rate = 8000;

class SoundAssetsTest : public Testing::EngineTest {
 protected:
  SoundAssetsTest() { Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets"); }
};

TEST_F(SoundAssetsTest, EverySoundEffectIsGeneratedAndSoundsUnlikeTheOthers) {
  const auto* table = Engine::Resources::Load<Managers::SoundData>("Data/SoundData");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->sfxData.size(), 25u);
  std::map<std::vector<float>, std::string> heard;
  for (const Managers::SfxData& entry : table->sfxData) {
    ASSERT_NE(entry.audioClip, nullptr);
    const std::string& name = entry.audioClip->name();
    const std::vector<float> samples = Engine::SoundSynth::Render(entry.audioClip->notes(), Rate);
    // At 8000 samples a second, Rate / 50 is 160 samples, so a clip must last longer than 20 ms.
    EXPECT_GT(samples.size(), static_cast<std::size_t>(Rate / 50)) << name << " is too short to hear";
    EXPECT_NEAR(entry.audioClip->length(), Engine::SoundSynth::Length(entry.audioClip->notes()), 0.01f) << name;
    // The rendered samples are the key, so two clips collide only when every sample is equal. On a
    // collision emplace keeps the earlier entry, and other then names the clip that was heard
    // first.
    const auto [other, added] = heard.emplace(samples, name);
    EXPECT_TRUE(added) << name << " sounds the same as " << other->second;
  }
}

TEST_F(SoundAssetsTest, TheMusicIsALoopOfSeveralSeconds) {
  const auto* music = Engine::Resources::Load<Engine::AudioClip>("Sounds/Music");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(Engine::SoundSynth::Length(music->notes()), 2.0f);
  // The set drops repeated pitches, so a long run of one note counts once.
  std::set<float> pitches;
  for (const Engine::SoundNote& note : music->notes()) pitches.insert(note.from);
  EXPECT_GE(pitches.size(), 6u) << "a tune, not a tone";
}

}  // namespace
