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
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "engine/window/world_drawer.h"
#include "engine/core/object_functions.h"
#include "engine/ui/button.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "game/characters/hero.h"
#include "game/managers/dynamic_objects.h"
#include "game/managers/level_manager.h"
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

  // Makes it a busy level: both bosses and four fighters more, on the hero's ground around it,
  // in view, a second after they came.
  void Crowd() {
    const Managers::LevelManager* levels = Managers::LevelManager::Instance();
    if (!levels || !levels->currentDynamicObjects || !levels->currentHero) return;
    const Engine::Vector3 hero = levels->currentHero->transform().position();
    const char* const crowd[] = {"Electro", "Hulk", "BatonEnemy", "ShieldEnemy", "FireEnemy", "BombEnemy"};
    float x = -3.0f;
    for (const char* name : crowd) {
      Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>(std::string("Prefabs/Characters/") + name),
                          hero + Engine::Vector3(x, 0, 0), Engine::Quaternion::identity(),
                          &levels->currentDynamicObjects->transform());
      x += x == -1.0f ? 3.0f : 1.0f;  // the hero's own place stays free
    }
    runtime_.RunFor(1.0f);
  }

  bool ready() const { return Engine::SceneManager::GetActiveScene().name() == "Main" && Engine::Camera::main(); }
  Engine::Runtime& runtime() { return runtime_; }
  Engine::OffscreenFrame& frame() { return frame_; }

 private:
  Engine::Runtime runtime_;
  std::filesystem::path data_;
  Engine::OffscreenFrame frame_;
};

// Frames a second of drawing the first level offscreen; busy:1 with a crowd in view.
void BM_DrawLevel1Offscreen(benchmark::State& state) {
  Level1 level;
  if (!level.ready()) return state.SkipWithError("\"Main\" did not start");
  if (state.range(0)) level.Crowd();
  Engine::FrameDrawer drawer(*level.frame().renderer());
  for (auto _ : state) drawer.Draw();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawLevel1Offscreen)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


// The share of that frame the characters take: posing every animator and drawing the figures
// (into a cleared picture, so the clearing is counted too).
void BM_PoseAndDrawFiguresOfLevel1(benchmark::State& state) {
  Level1 level;
  if (!level.ready()) return state.SkipWithError("\"Main\" did not start");
  if (state.range(0)) level.Crowd();
  Engine::AnimatorSystem& animators = level.runtime().GetSystem<Engine::AnimatorSystem>();
  Engine::WorldRaster list;
  const Engine::Camera& camera = *Engine::Camera::main();
  for (auto _ : state) {
    animators.OnAnimators();
    list.Begin(Width, Height, !camera.orthographic());
    Engine::WorldDrawer(camera, list).AddFigures();
    list.Draw(Engine::Color::black());
  }
  state.counters["triangles"] = static_cast<double>(list.size());
}
BENCHMARK(BM_PoseAndDrawFiguresOfLevel1)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
