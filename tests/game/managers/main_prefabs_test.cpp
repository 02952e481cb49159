/*
 * Instantiates the managers and the camera rig from their prefab files and checks that the data in
 * them is complete and wired up. The fixture builds both before each test; the tests then find the
 * managers through their Instance accessors and drive them through shared variables and events
 * loaded by name.
 */
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera_noise.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/game_event.h"
#include "engine/events/variable.h"
#include "game/managers/bg_manager.h"
#include "game/managers/camera_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/time_manager.h"
#include "game/managers/vfx_manager.h"
#include "game/managers/vibrate_manager.h"
#include "support/engine_fixture.h"

namespace {

// The managers and the camera rig as the play scene places them, from their prefab files.
class MainPrefabsTest : public Testing::EngineTest {
 protected:
  MainPrefabsTest() {
    // Set first, because the prefab paths below are looked up under this root.
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    managers = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Managers"));
    rig = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/CameraRig"));
  }

  Engine::GameObject* managers = nullptr;
  Engine::GameObject* rig = nullptr;
};

TEST_F(MainPrefabsTest, EveryManagerRegistersWithItsData) {
  ASSERT_NE(managers, nullptr);
  ASSERT_NE(rig, nullptr);
  // GoogleTest evaluates the streamed message only when the check fails, so front() is not called
  // on an empty log.
  EXPECT_TRUE(log().entries().empty()) << log().entries().front().message;
  EXPECT_NE(Managers::TimeManager::Instance(), nullptr);
  EXPECT_NE(Managers::VibrateManager::Instance(), nullptr);
  ASSERT_NE(Managers::VfxManager::Instance(), nullptr);
  EXPECT_EQ(Managers::VfxManager::Instance()->transform().childCount(), 20);
  const Managers::SoundManager* sound = Managers::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->soundData, nullptr);
  // A set, so an id with several records counts once; records without a clip are left out, and an
  // id that has no clip at all lowers the count.
  std::set<int> ids;
  for (const Managers::SfxData& record : sound->soundData->sfxData)
    if (record.audioClip) ids.insert(static_cast<int>(record.sfx));
  EXPECT_EQ(ids.size(), 25u) << "a clip for every id";
}

TEST_F(MainPrefabsTest, TheRigStartsOnTheMainCameraWithNoiseOnTheMainAndSlowOnes) {
  const Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  ASSERT_TRUE(cameras->cameraBrain && cameras->mainCamera && cameras->slowCamera && cameras->shopCamera);
  EXPECT_TRUE(cameras->mainCamera->gameObject().activeSelf());
  EXPECT_FALSE(cameras->slowCamera->gameObject().activeSelf());
  EXPECT_FALSE(cameras->shopCamera->gameObject().activeSelf());
  EXPECT_NE(cameras->mainCamera->GetComponent<Engine::CameraNoise>(), nullptr);
  EXPECT_NE(cameras->slowCamera->GetComponent<Engine::CameraNoise>(), nullptr);
  EXPECT_TRUE(cameras->cameraBrain->transform().IsChildOf(rig->transform()));
}

TEST_F(MainPrefabsTest, TheSettingsChangeReachesTheMusic) {
  auto* musicSetting = Engine::Resources::Load<Engine::BoolVariable>("Shared/setting_MusicEnable");
  auto* change = Engine::Resources::Load<Engine::GameEvent>("Shared/event_SettingChange");
  ASSERT_TRUE(musicSetting && change);
  // Switched off before the first frame runs, so the sound manager starts with music disabled and
  // must still be silent after 1.5 s.
  musicSetting->SetValue(false);
  runtime().RunFor(1.5f);
  const Managers::SoundManager* sound = Managers::SoundManager::Instance();
  EXPECT_FALSE(sound->musicAudioSource->isPlaying());
  musicSetting->SetValue(true);
  // No frame runs between the raise and the check, so the music has to start within the event call
  // itself.
  change->Raise();
  EXPECT_TRUE(sound->musicAudioSource->isPlaying());
}

TEST_F(MainPrefabsTest, BackgroundsCoverEveryTemplate) {
  auto* levelId = Engine::Resources::Load<Engine::IntVariable>("Shared/var_ResourceLevelId");
  Managers::BgManager* backgrounds = Managers::BgManager::Instance();
  ASSERT_TRUE(levelId && backgrounds);
  // The same manager goes through all ids in turn, so each step also checks that the background of
  // the previous id was switched off when the range changes.
  for (int id = 1; id <= 70; ++id) {
    levelId->SetValue(id);
    backgrounds->SetBackground();
    // The two counts catch different mistakes: shown looks at the objects SetBackground left
    // active, covering at the level ranges alone. Both ends of a range are inclusive, so if one
    // ended at 10 and the next began at 10, id 10 would give a covering of 2; a gap would give 0.
    int shown = 0, covering = 0;
    for (const Managers::BgData& entry : backgrounds->bgData) {
      shown += entry.bgObject->activeSelf() ? 1 : 0;
      covering += entry.minLevel <= id && id <= entry.maxLevel ? 1 : 0;
    }
    EXPECT_EQ(shown, 1) << "template " << id;
    EXPECT_EQ(covering, 1) << "template " << id;
  }
}

}  // namespace
