/*
 * Loads the real "Main" scene and checks that its canvas, cameras, managers and shared events are
 * wired together. Most tests raise the shared event assets, as the game does, and then look at the
 * resulting widgets. One test goes as far as drawing offscreen frames and comparing the icons'
 * pixels before and after a kill. Text, positions and object states are read straight from the
 * live scene.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/events/game_event.h"
#include "engine/events/variable.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "engine/scene/scene_manager.h"
#include "game/core/start_level.h"
#include "game/managers/camera_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/panels/in_game_panel.h"
#include "game/ui/enemy_status.h"
#include "game/ui/level_transfer.h"
#include "support/engine_fixture.h"

namespace {

// "Main" as its scene file builds it: the managers come before the canvas.
class MainCanvasTest : public Testing::EngineTest {
 protected:
  MainCanvasTest() {
    // The asset root has to be set before the scene is requested, since the scene is looked up
    // there. The Step lets the asynchronous load finish, so each test starts with its objects
    // present.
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
  // The screen is shown before the level starts because showing it empties the enemy row; the
  // other order would lose the three icons.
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
  // The callback holds a reference to a local, so it has to run before the test ends. It is due
  // within the first second, and by 1.4 s the transition has switched itself off.
  transfer->Play(0.6f, [&] { swapped = true; });
  runtime().RunFor(1.0f);
  EXPECT_TRUE(swapped);
  runtime().RunFor(0.4f);
  EXPECT_FALSE(transfer->gameObject().activeSelf());
}

// The screen pixels of a rectangle (bottom-left origin) of a 540 x 960 frame, row by row.
std::vector<std::array<Uint8, 4>> PixelsOf(const Engine::OffscreenFrame& frame, Engine::Rect rect) {
  std::vector<std::array<Uint8, 4>> pixels;
  // Rectangles measure y from the bottom, pixels from the top, so y is flipped. In a 960 high
  // frame a box from y 900 to 940 covers rows 20 to 59.
  for (int y = frame.height() - static_cast<int>(rect.yMax()); y < frame.height() - static_cast<int>(rect.y); ++y)
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x) pixels.push_back(frame.PixelAt(x, y));
  return pixels;
}

// Counts the positions whose colour differs at all. The loop stops at the shorter list, so extra
// pixels are not counted; callers compare the same rectangle, which gives equal lengths.
int Differences(const std::vector<std::array<Uint8, 4>>& a, const std::vector<std::array<Uint8, 4>>& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
  return count;
}

TEST_F(MainCanvasTest, TheEnemyIconsOfATwoEnemyLevelStandSideBySideAndTheFirstKillMarksOne) {
  // The screen takes the size of the frame, so one unit of a screen rectangle is one pixel and the
  // rectangles can be used directly as pixel areas.
  Engine::FrameDrawer::UseScreenSize(540, 960);
  Engine::OffscreenFrame frame(540, 960);
  Engine::FrameDrawer drawer(*frame.renderer());
  Engine::Resources::Load<Engine::StringGameEvent>("Shared/event_PanelShow")->Raise("InGame");
  Engine::Resources::Load<Korvo::StartLevelGameEvent>("Shared/event_StartLevel")->Raise({1, 2});
  Step();
  const auto* row = Engine::FindObjectOfType<Ui::EnemyStatus>();
  ASSERT_EQ(row->enemyCounts().size(), 2u);
  const Engine::Rect first = row->enemyCounts()[0]->countImage->rectTransform().GetScreenRect();
  const Engine::Rect second = row->enemyCounts()[1]->countImage->rectTransform().GetScreenRect();
  EXPECT_FLOAT_EQ(first.y, second.y) << "one row";
  EXPECT_LE(first.xMax(), second.x) << "the first icon stands left of the second, not on it";
  // 270 is half of the 540 wide screen: the outer edges of the two icons must lie evenly around
  // it.
  EXPECT_NEAR((first.x + second.xMax()) / 2.0f, 270.0f, 1.0f) << "the row is centred";
  drawer.Draw();
  // Both pictures are copied before the kill, because the next Draw paints over the same frame.
  const auto firstAlive = PixelsOf(frame, first), secondAlive = PixelsOf(frame, second);

  Engine::Resources::Load<Engine::IntGameEvent>("Shared/event_KillEnemy")->Raise(1);
  Step();
  drawer.Draw();
  // More than a quarter of the first icon's pixels must change, so a few stray pixels do not pass
  // for a dead mark.
  EXPECT_GT(Differences(PixelsOf(frame, first), firstAlive), static_cast<int>(firstAlive.size()) / 4) << "the kill shows";
  EXPECT_EQ(Differences(PixelsOf(frame, second), secondAlive), 0) << "the living one is unchanged";
}

TEST_F(MainCanvasTest, TheInGameScreensLevelLabelShowsTheLevelNumber) {
  Managers::LevelManager* levels = Managers::LevelManager::Instance();
  ASSERT_EQ(levels->levelTexts.size(), 1u);
  const Engine::Text* label = levels->levelTexts[0].get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject().transform().parent()->gameObject().name(), "InGamePanel");
  // The level number has to be in place before the set-up that writes it into the label.
  Engine::Resources::Load<Engine::IntVariable>("Shared/game_CurrentLevelId")->SetValue(3);
  Managers::GameManager::Instance()->SetUpLevel(false).Forget();
  // The set-up was started without waiting for it, so the test runs frames until the level reports
  // itself loaded before it reads the label.
  runtime().RunUntil([levels] { return levels->levelLoaded; }, 2.0f);
  EXPECT_EQ(label->text(), "关卡 3");
}

}  // namespace
