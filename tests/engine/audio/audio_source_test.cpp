/*
 * Drives one AudioSource through the engine runtime and checks both its own state and the events
 * its audio backend recorded. Each test sets the source up, lets time pass with Step or RunFor,
 * then reads time(), isPlaying() and counts of Start, Stop, Pause or Resume events. The tests
 * cover replaying, looping, overlapping one-shots, pausing, switching off and missing clips. The
 * fixture's clips are 2 s and 0.5 s long, and the durations passed to RunFor are chosen around
 * those lengths.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEventType;
using Engine::AudioSource;

class AudioSourceTest : public Testing::EngineTest {
 protected:
  // The clip is set only after AddComponent has enabled the source, so play-on-awake, which is on
  // by default, finds nothing to start. The exact event counts in the tests depend on this order.
  AudioSourceTest() {
    source = Engine::GameObject::Create("Sfx")->AddComponent<AudioSource>();
    source->SetClip(&music);
  }

  // The cast to a reference throws std::bad_cast if the runtime was set up with another backend,
  // so a wrong setup fails at once.
  Engine::RecordingAudioBackend& recording() {
    return dynamic_cast<Engine::RecordingAudioBackend&>(runtime().GetSystem<Engine::AudioSystem>().backend());
  }
  int Count(AudioEventType type) { return static_cast<int>(recording().EventsOfType(type).size()); }

  AudioClip music{"Music", 2.0f, "Audio/music.ogg"};
  AudioClip hit{"Hit", 0.5f};
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningAndEndsAfterTheClip) {
  source->Play();
  runtime().RunFor(1.0f);
  EXPECT_NEAR(source->time(), 1.0f, 1e-4f);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(Count(AudioEventType::Start), 2);
  EXPECT_EQ(Count(AudioEventType::Stop), 1) << "the earlier play is replaced";
  // The second Play began at 0, so the 2 s clip needs the full 2 s again; the extra 0.05 s carries
  // it past the end.
  runtime().RunFor(2.05f);
  EXPECT_FALSE(source->isPlaying());
}

// Plays a clip from its Update once.
struct PlayInUpdate : Engine::Behaviour {
  // Must be set before the first Step, since Update dereferences it without a check.
  AudioSource* source = nullptr;
  bool done = false;
  void Update() override {
    if (!std::exchange(done, true)) source->Play();
  }
};

TEST_F(AudioSourceTest, SoundStartedDuringAFrameMovesOnFromTheNext) {
  source->gameObject().AddComponent<PlayInUpdate>()->source = source;
  // Play happens inside this frame, and the frame's own duration isn't credited to the new sound,
  // so its time is still 0 afterwards.
  Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(recording().events().back().loop);
  runtime().RunFor(5.0f);
  EXPECT_TRUE(source->isPlaying());
  // 5 s of a 2 s loop is two full rounds plus 1 s, so the position wraps to 1.
  EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
}

TEST_F(AudioSourceTest, PlaybackIgnoresTheTimeScale) {
  Engine::Time::SetTimeScale(0.1f);
  source->PlayOneShot(&hit);
  // At a time scale of 0.1 these two runs would add only 0.055 s of game time. In real time they
  // add 0.55 s, which passes the 0.5 s length of the clip between the two checks.
  runtime().RunFor(0.4f);
  EXPECT_TRUE(source->isPlaying());
  runtime().RunFor(0.15f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithTheirOwnVolume) {
  source->SetVolume(0.5f);
  source->PlayOneShot(&hit, 0.8f);
  source->PlayOneShot(&hit, 2.0f);
  source->Play();
  // Each voice starts at the source volume times the one-shot's scale: 0.5 * 0.8 = 0.4 and 0.5 *
  // 2.0 = 1.0. A scale above 1 is therefore not cut to 1 before multiplying. Play has no scale and
  // starts at 0.5.
  const auto starts = recording().EventsOfType(AudioEventType::Start);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].clip, "Hit");
  EXPECT_EQ(starts[0].source, "Sfx");
  EXPECT_FLOAT_EQ(starts[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(starts[1].volume, 1.0f);
  EXPECT_FLOAT_EQ(starts[2].volume, 0.5f);
  EXPECT_NE(starts[0].voice, starts[1].voice);
  EXPECT_EQ(Count(AudioEventType::Stop), 0) << "a one-shot replaces nothing";

  // Muting reaches sounds already playing as a volume change to 0 and stops none of them, so the
  // Stop below still ends three voices: two one-shots and the main clip.
  source->SetMute(true);
  EXPECT_EQ(recording().EventsOfType(AudioEventType::SetVolume).back().volume, 0.0f);
  source->Stop();
  EXPECT_EQ(Count(AudioEventType::Stop), 3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseResumes) {
  source->Play();
  runtime().RunFor(0.5f);
  source->Pause();
  const float at = source->time();
  EXPECT_FALSE(source->isPlaying());
  runtime().RunFor(3.0f);
  EXPECT_FLOAT_EQ(source->time(), at);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // The source is already playing here, so this call sends no second Resume event.
  source->UnPause();
  EXPECT_EQ(Count(AudioEventType::Pause), 1);
  EXPECT_EQ(Count(AudioEventType::Resume), 1);
  EXPECT_EQ(recording().EventsOfType(AudioEventType::Resume)[0].clip, "Music");
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsAgain) {
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(&hit);
  EXPECT_TRUE(log().Contains("AudioSource on \"Sfx\" is not active and enabled: PlayOneShot ignored"));
  // The clip is set by now, so enabling the source starts it without a Play call.
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake is on by default";
  source->SetPlayOnAwake(false);
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipsAreReported) {
  source->SetClip(nullptr);
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log().Contains("AudioSource on \"Sfx\" has no clip to play"));
  EXPECT_TRUE(log().Contains("AudioSource on \"Sfx\": PlayOneShot was given no clip"));
  // A negative length is raised to 0.
  EXPECT_FLOAT_EQ(AudioClip("Bad", -3.0f).length(), 0.0f);
  EXPECT_EQ(music.path(), "Audio/music.ogg");
}

}  // namespace
