/*
 * Drives the sound manager against a recording audio backend and judges it by the start events
 * that backend collected, filtered by the name of the audio source. Effects go out through a
 * source named "Sfx" and music through one named "Music", so the two never mix in the counts. The
 * two setting variables belong to the fixture, and tests flip them while the manager holds
 * pointers to them. Each test calls MakeManager itself, after any setting that must already hold
 * when the scene starts.
 */
#include "game/managers/sound_manager.h"

#include <map>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEventType;
using Korvo::Sfx;
using Managers::SoundManager;

// The play scene's sound service over a table where Kick has one clip, Dead three and Win none.
class SoundManagerTest : public Testing::EngineTest {
 protected:
  SoundManagerTest() {
    // The three Dead rows are split by a Click row, so a lookup that stopped at the first match or
    // expected equal ids side by side would miss variants.
    data.sfxData = {{Sfx::Kick, &kick}, {Sfx::Dead, &dead1}, {Sfx::Click, &click}, {Sfx::Dead, &dead2}, {Sfx::Dead, &dead3}};
  }

  // Made on demand, so a test can set the music setting the scene starts with.
  void MakeManager() {
    Engine::GameObject* object = Engine::GameObject::Create("SoundManager");
    // The object stays off until every field is assigned, so the manager does not become active
    // with its sources, table and settings unset.
    object->SetActive(false);
    manager = object->AddComponent<SoundManager>();
    manager->sfxAudioSource = MakeSource("Sfx");
    Engine::AudioSource* music = MakeSource("Music");
    music->SetClip(&musicClip);
    music->SetLoop(true);
    manager->musicAudioSource = music;
    manager->soundData = &data;
    manager->setting_SoundEnable = &soundEnable;
    manager->setting_MusicEnable = &musicEnable;
    object->SetActive(true);
  }

  static Engine::AudioSource* MakeSource(const char* name) {
    auto* source = Engine::GameObject::Create(name)->AddComponent<Engine::AudioSource>();
    // Without this a source could start by itself on activation and add a start event that the
    // manager did not cause.
    source->SetPlayOnAwake(false);
    return source;
  }

  Engine::RecordingAudioBackend& backend() {
    // The cast is to a reference, so a runtime set up with a different backend throws
    // std::bad_cast here instead of handing back null.
    return dynamic_cast<Engine::RecordingAudioBackend&>(runtime().GetSystem<Engine::AudioSystem>().backend());
  }
  // Clips started on a source, in order.
  std::vector<std::string> Started(const std::string& source) {
    std::vector<std::string> clips;
    for (const auto& e : backend().EventsOfType(AudioEventType::Start))
      if (e.source == source) clips.push_back(e.clip);
    return clips;
  }
  void RunUntil(float seconds) {
    // The argument is a moment on the unscaled clock, not a duration. The 1e-4 margin absorbs
    // rounding in the summed frame times, which could otherwise cost one extra frame. The 30
    // limits the run if the moment is not reached.
    runtime().RunUntil([&] { return Engine::Time::unscaledTime() >= seconds - 1e-4f; }, 30.0f);
  }

  AudioClip kick{"Kick", 0.5f}, dead1{"Dead 1", 0.5f}, dead2{"Dead 2", 0.5f}, dead3{"Dead 3", 0.5f}, click{"Click", 0.1f};
  AudioClip musicClip{"Theme", 100.0f};
  Managers::SoundData data;
  Engine::BoolVariable soundEnable{"setting_SoundEnable", true};
  Engine::BoolVariable musicEnable{"setting_MusicEnable", true};
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, AnIdWithoutRecordsIsSilentAndLogsNothing) {
  MakeManager();
  manager->PlaySfx(Sfx::Win, 1.0f);
  Step();
  EXPECT_TRUE(Started("Sfx").empty());
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(SoundManagerTest, AnIdWithOneRecordAlwaysPlaysIt) {
  MakeManager();
  // No frame is stepped between the calls and the check, so the starts must be recorded during
  // PlaySfx itself.
  for (int i = 0; i < 10; ++i) manager->PlaySfx(Sfx::Kick, 0.5f);
  EXPECT_EQ(Started("Sfx"), std::vector<std::string>(10, "Kick"));
  for (const auto& e : backend().EventsOfType(AudioEventType::Start)) EXPECT_FLOAT_EQ(e.volume, 0.5f);
}

struct VariantCase {
  const char* name;
  void (*play)(SoundManager&, const std::vector<const AudioClip*>&);
};

class SoundVariantTest : public SoundManagerTest, public ::testing::WithParamInterface<VariantCase> {};

// Runs the same statistical check over both ways of choosing among several clips: by id, where the
// table supplies the variants, and by a list from the caller.
TEST_P(SoundVariantTest, VariantsAreDrawnAboutEvenly) {
  MakeManager();
  // The fixed seed makes the draws repeatable, so the tolerance below cannot fail now and then by
  // chance.
  Engine::Random::InitState(11);
  const std::vector<const AudioClip*> clips{&dead1, &dead2, &dead3};
  constexpr int kPlays = 3000;
  for (int i = 0; i < kPlays; ++i) GetParam().play(*manager, clips);
  std::map<std::string, int> counts;
  for (const std::string& clip : Started("Sfx")) ++counts[clip];
  ASSERT_EQ(counts.size(), 3u);
  // An even split of 3000 plays is 1000 for each clip, so counts from 880 to 1120 pass. The size
  // check above has already ruled out a variant that was never drawn.
  for (const auto& [clip, count] : counts) EXPECT_NEAR(count, kPlays / 3, 120) << clip;
}

// The ById form ignores the list it is given and relies on the table's three Dead rows, which hold
// the same clips.
INSTANTIATE_TEST_SUITE_P(
    Forms, SoundVariantTest,
    ::testing::Values(VariantCase{"ById", [](SoundManager& m, const std::vector<const AudioClip*>&) { m.PlaySfx(Sfx::Dead, 1.0f); }},
                      VariantCase{"ByClipList",
                                  [](SoundManager& m, const std::vector<const AudioClip*>& clips) { m.PlaySfx(clips, 1.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, WithSoundOffNoFormPlays) {
  MakeManager();
  soundEnable.SetValue(false);
  manager->PlaySfx(Sfx::Kick, 1.0f);
  manager->PlaySfx(std::vector<const AudioClip*>{&kick}, 1.0f);
  manager->PlaySfx(&kick, 1.0f);
  manager->PlayClickSound();
  EXPECT_TRUE(Started("Sfx").empty());
  // Exactly one Click after switching on shows that the four muted calls were dropped rather than
  // queued, and that the silence came from the setting.
  soundEnable.SetValue(true);
  manager->PlayClickSound();
  EXPECT_EQ(Started("Sfx"), std::vector<std::string>{"Click"});
}

TEST_F(SoundManagerTest, EmptyListsAndEmptySlotsAreSilent) {
  MakeManager();
  manager->PlaySfx(std::vector<const AudioClip*>{}, 1.0f);
  // A list with one null slot is not empty, so it gets past a size check and tests the null clip
  // on its own.
  manager->PlaySfx(std::vector<const AudioClip*>{nullptr}, 1.0f);
  // The cast picks the overload that takes a single clip.
  manager->PlaySfx(static_cast<const AudioClip*>(nullptr), 1.0f);
  EXPECT_TRUE(Started("Sfx").empty());
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(SoundManagerTest, TwoPlaysInOneFrameBothSound) {
  MakeManager();
  manager->PlaySfx(Sfx::Kick, 1.0f);
  manager->PlaySfx(&click, 1.0f);
  Step();
  EXPECT_EQ(Started("Sfx"), (std::vector<std::string>{"Kick", "Click"}));
}

struct DelayCase {
  const char* name;
  bool soundAtStart;
  bool soundAtEnd;
  bool plays;
};

class SoundDelayTest : public SoundManagerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SoundDelayTest, TheSoundSettingIsReadWhenTheWaitEnds) {
  const DelayCase& c = GetParam();
  MakeManager();
  soundEnable.SetValue(c.soundAtStart);
  manager->PlaySfxDelay(Sfx::Kick, 0.5f, 1.0f).Forget();
  manager->PlaySfxDelay(std::vector<const AudioClip*>{&click}, 0.5f, 1.0f).Forget();
  runtime().RunFor(0.3f);
  soundEnable.SetValue(c.soundAtEnd);
  runtime().RunFor(0.3f);
  EXPECT_EQ(Started("Sfx").size(), c.plays ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundDelayTest,
                         ::testing::Values(DelayCase{"OnThenOff", true, false, false}, DelayCase{"OffThenOn", false, true, true},
                                           DelayCase{"On", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, ADelayedPlayWaitsInGameTime) {
  MakeManager();
  // At scale 0.1, half a second of game time takes 5 s of real time. The checks at 4.9 s and 5.1 s
  // bracket that moment.
  Engine::Time::SetTimeScale(0.1f);
  manager->PlaySfxDelay(Sfx::Kick, 0.5f, 1.0f).Forget();
  runtime().RunFor(4.9f);
  EXPECT_TRUE(Started("Sfx").empty());
  runtime().RunFor(0.2f);
  EXPECT_EQ(Started("Sfx"), std::vector<std::string>{"Kick"});
}

// A settings switch at a moment: the music setting flipped to a value, or another switch
// (sound, vibration) that raises the same change with the music setting as it is.
struct SwitchAt {
  float at;
  std::optional<bool> music;
};

// The position together with the number of starts tells a resume from a restart. In
// OnAgainResumesWhereItPaused the music starts at 1 s, pauses at 2 s with one second played and
// resumes at 3 s, so at 4 s it is 2 s in with a single start.
struct MusicCase {
  const char* name;
  bool musicAtLaunch;
  std::vector<SwitchAt> switches;
  float end;
  bool playing;
  float position;  // seconds into the music at the end, when playing
  int starts;      // times the music was started from its beginning
};

class MusicTest : public SoundManagerTest, public ::testing::WithParamInterface<MusicCase> {};

// In OnDuringTheFirstSecondStartsAgainAtIt the switch at 0.5 s starts the music, and the start
// step starts it again at 1 s. At 3 s it is therefore 2 s in, after two starts.
TEST_P(MusicTest, TheMusicFollowsTheStartStepAndTheSetting) {
  const MusicCase& c = GetParam();
  // Set before the manager exists, because the launch value decides whether the start step plays
  // anything.
  musicEnable.SetValue(c.musicAtLaunch);
  MakeManager();
  for (const SwitchAt& s : c.switches) {
    RunUntil(s.at);
    // An empty optional leaves the setting alone, yet UpdateBgMusic still runs, so the manager
    // must cope with a call that changes nothing.
    if (s.music) musicEnable.SetValue(*s.music);
    manager->UpdateBgMusic();
  }
  RunUntil(c.end);
  EXPECT_EQ(manager->musicAudioSource->isPlaying(), c.playing);
  // Cases that end silent carry 0 as a filler position, so the time is compared only while the
  // music plays.
  if (c.playing) {
    EXPECT_NEAR(manager->musicAudioSource->time(), c.position, 0.05f);
  }
  EXPECT_EQ(static_cast<int>(Started("Music").size()), c.starts);
}

// The start step begins its 1 s wait in the first frame, so music it starts is at t - 1.
INSTANTIATE_TEST_SUITE_P(
    States, MusicTest,
    ::testing::Values(MusicCase{"OnAtLaunchStartsAfterOneSecond", true, {}, 3.0f, true, 2.0f, 1},
                      MusicCase{"OffPauses", true, {{2.0f, false}}, 3.0f, false, 0.0f, 1},
                      MusicCase{"OnAgainResumesWhereItPaused", true, {{2.0f, false}, {3.0f, true}}, 4.0f, true, 2.0f, 1},
                      MusicCase{"OffAtLaunchStaysSilent", false, {}, 3.0f, false, 0.0f, 0},
                      MusicCase{"SwitchedOnLaterStartsFromTheBeginning", false, {{2.0f, true}}, 3.0f, true, 1.0f, 1},
                      MusicCase{"OffAndOnAgainStartsOnceMore", false, {{2.0f, true}, {3.0f, false}, {4.0f, true}}, 5.0f, true, 1.0f, 2},
                      MusicCase{"OnDuringTheFirstSecondStartsAgainAtIt", false, {{0.5f, true}}, 3.0f, true, 2.0f, 2},
                      MusicCase{"AnotherSwitchLeavesStartedMusicPlaying", true, {{2.0f, std::nullopt}}, 3.0f, true, 2.0f, 1},
                      MusicCase{"AnotherSwitchLeavesMusicTheSwitchStartedPlaying",
                                false,
                                {{2.0f, true}, {3.0f, std::nullopt}, {3.5f, std::nullopt}},
                                4.0f,
                                true,
                                2.0f,
                                1},
                      MusicCase{"AnotherSwitchLeavesPausedMusicPaused", true, {{2.0f, false}, {3.0f, std::nullopt}}, 4.0f, false, 0.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, TheFirstManagerStaysTheInstance) {
  MakeManager();
  SoundManager* first = manager;
  // This overwrites the manager field, which is why the first one was kept in a local.
  MakeManager();
  EXPECT_EQ(SoundManager::Instance(), first);
  Engine::DestroyImmediate(&first->gameObject());
  // The second manager is still alive here but does not take over. The place stays empty until
  // another manager is made.
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  MakeManager();
  EXPECT_EQ(SoundManager::Instance(), manager) << "a destroyed instance counts as empty";
}

}  // namespace
