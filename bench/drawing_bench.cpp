#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/animation/animator_system.h"
#include "engine/camera/camera.h"
#include "engine/core/runtime.h"
#include "engine/data/asset_database.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/platform_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/draw_list.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "engine/window/world_drawer.h"
#include "engine/core/object_functions.h"
#include "engine/ui/button.h"
#include "game/managers/ui_manager.h"
#include "game/panels/tutorial_panel.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// The game started as the program starts it and played into its first level (Play pressed, the
// tutorial closed), with a frame to draw it into at the window's default size.
class Level1 {
 public:
  Level1() : data_(std::filesystem::temp_directory_path() / "webswing-drawing-bench"), frame_(Width, Height) {
    Engine::Debug::ClearSinks();
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    runtime_.GetSystem<Engine::PlatformSystem>().SetDataFolder(data_.string());
    Engine::FrameDrawer::UseScreenSize(frame_.width(), frame_.height());
    Engine::SceneManager::LoadSceneAsync("Loading");
    // "Main" comes after the loading scene's wait for the ad service (about 10 s); one more
    // second lets the level set up. Then Play, and the tutorial closed.
    int afterMain = 60;
    for (int frame = 0; frame < 60 * 60 && afterMain > 0; ++frame) {
      runtime_.Step(1.0f / 60.0f);
      if (Engine::SceneManager::GetActiveScene().name() == "Main") --afterMain;
    }
    Managers::UiManager* ui = Engine::FindObjectOfType<Managers::UiManager>();
    if (!ui) return;
    if (Engine::Transform* play = ui->GetPanel("Home").transform().Find("PlayButton"))
      if (auto* button = play->gameObject().GetComponent<Engine::Button>()) button->Click();
    runtime_.RunFor(2.0f);
    if (auto* tutorial = dynamic_cast<Panels::TutorialPanel*>(&ui->GetPanel("Tutorial")); tutorial && tutorial->closeButton)
      tutorial->closeButton->Click();
    runtime_.RunFor(0.5f);
  }
  ~Level1() { std::filesystem::remove_all(data_); }

  bool ready() const { return Engine::SceneManager::GetActiveScene().name() == "Main" && Engine::Camera::main(); }
  Engine::Runtime& runtime() { return runtime_; }
  Engine::OffscreenFrame& frame() { return frame_; }

 private:
  Engine::Runtime runtime_;
  std::filesystem::path data_;
  Engine::OffscreenFrame frame_;
};

// Frames a second of drawing the first level offscreen.
void BM_DrawLevel1Offscreen(benchmark::State& state) {
  Level1 level;
  if (!level.ready()) return state.SkipWithError("\"Main\" did not start");
  Engine::FrameDrawer drawer(*level.frame().renderer());
  for (auto _ : state) drawer.Draw();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawLevel1Offscreen)->Unit(benchmark::kMillisecond);

// The share of that frame the characters take: posing every animator and drawing the figures.
void BM_PoseAndDrawFiguresOfLevel1(benchmark::State& state) {
  Level1 level;
  if (!level.ready()) return state.SkipWithError("\"Main\" did not start");
  Engine::AnimatorSystem& animators = level.runtime().GetSystem<Engine::AnimatorSystem>();
  Engine::DrawList list(Height);
  for (auto _ : state) {
    animators.OnAnimators();
    list.Clear();
    Engine::WorldDrawer(*Engine::Camera::main(), list).AddFigures();
    list.SortByDepth();
    list.Submit(*level.frame().renderer());
  }
  state.counters["triangles"] = static_cast<double>(list.size());
}
BENCHMARK(BM_PoseAndDrawFiguresOfLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
