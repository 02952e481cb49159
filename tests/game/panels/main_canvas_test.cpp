#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/events/game_event.h"
#include "engine/scene/scene_manager.h"
#include "game/core/start_level.h"
#include "game/managers/camera_manager.h"
#include "game/managers/game_manager.h"
#include "game/panels/in_game_panel.h"
#include "game/ui/enemy_status.h"
#include "game/ui/level_transfer.h"
#include "support/engine_fixture.h"

namespace {

// "Main" as its scene file builds it: the managers come before the canvas.
class MainCanvasTest : public Testing::EngineTest {
 protected:
  MainCanvasTest() {
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    Engine::SceneManager::LoadSceneAsync("Main");
    Step();
  }
};

TEST_F(MainCanvasTest, TheCanvasFindsTheCamerasAndZoomsThemForTheScreen) {
  const Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  EXPECT_FLOAT_EQ(cameras->mainCamera->orthographicSize(), 8.0f) << "16:9: one less than the rig's 9";
  EXPECT_FLOAT_EQ(cameras->slowCamera->orthographicSize(), 5.0f);
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
}

TEST_F(MainCanvasTest, TheLevelStartAndKillEventsReachTheInGameScreen) {
  auto* start = Engine::Resources::Load<Korvo::StartLevelGameEvent>("Shared/event_StartLevel");
  auto* kill = Engine::Resources::Load<Engine::IntGameEvent>("Shared/event_KillEnemy");
  Engine::Resources::Load<Engine::StringGameEvent>("Shared/event_PanelShow")->Raise("InGame");
  const auto* inGame = Engine::FindObjectOfType<Panels::InGamePanel>();
  ASSERT_NE(inGame, nullptr);
  start->Raise({4, 3});
  kill->Raise(1);
  const auto* row = inGame->GetComponentInChildren<Ui::EnemyStatus>();
  ASSERT_EQ(row->enemyCounts().size(), 3u);
  EXPECT_TRUE(row->enemyCounts()[0]->isDead);
  EXPECT_FALSE(row->enemyCounts()[1]->isDead);
}

TEST_F(MainCanvasTest, TheGameFlowPlaysTheTransitionWithItsMaskAndLogo) {
  Ui::LevelTransfer* transfer = Managers::GameManager::Instance()->levelTransfer.get();
  ASSERT_NE(transfer, nullptr);
  ASSERT_TRUE(transfer->maskRectTransform && transfer->logoRectTransform && transfer->subBg);
  bool swapped = false;
  transfer->Play(0.6f, [&] { swapped = true; });
  runtime().RunFor(1.0f);
  EXPECT_TRUE(swapped);
  runtime().RunFor(0.4f);
  EXPECT_FALSE(transfer->gameObject().activeSelf());
}

}  // namespace
